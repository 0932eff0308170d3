# MMLibRpmPackaging.cmake: the RPM packages of the install components.
# SPDX-License-Identifier: MIT
#
# The RPM packages, made by the same CPack run as the .deb files and from the
# same install components (cmake/MMLibPackaging.cmake sets their summaries
# and descriptions): mmlib, mmlib-devel and wenlolib-standin, named as RPM
# distributions name a library's packages, under /opt/mmlib like the .deb.
# Included by MMLibPackaging.cmake, whose variables it uses.
set(CPACK_RPM_PACKAGE_RELEASE ${MMLIB_PACKAGE_RELEASE})
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_VENDOR "${CPACK_PACKAGE_VENDOR}")
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
if(MMLIB_PACKAGE_HOMEPAGE)
  set(CPACK_RPM_PACKAGE_URL "${MMLIB_PACKAGE_HOMEPAGE}")
endif()
set(CPACK_RPM_COMPRESSION_TYPE xz)
# The pkg-config file names /opt/mmlib; the packages install there only.
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(mmlib_rpm_dir ${PROJECT_BINARY_DIR}/rpm)
configure_file(cmake/rpm/changelog.in ${mmlib_rpm_dir}/changelog @ONLY)
set(CPACK_RPM_CHANGELOG_FILE ${mmlib_rpm_dir}/changelog)
# Directories that belong to the system's own packages.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /opt /usr/share/licenses /usr/share/doc
  /usr/share/pkgconfig /usr/share/cmake)

set(CPACK_RPM_RUNTIME_PACKAGE_NAME mmlib)
set(CPACK_RPM_RUNTIME_PACKAGE_GROUP "System Environment/Libraries")

set(CPACK_RPM_DEVELOPMENT_PACKAGE_NAME mmlib-devel)
set(CPACK_RPM_DEVELOPMENT_PACKAGE_GROUP "Development/Libraries")
set(CPACK_RPM_DEVELOPMENT_PACKAGE_REQUIRES
  "mmlib = ${CPACK_PACKAGE_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}")

# The platform only suggested, as on Debian: a product's real platform comes
# from no package. Named by what the stand-in provides (rpmbuild finds it in
# its object), which a real platform's own package would provide too.
set(CPACK_RPM_RUNTIME_PACKAGE_SUGGESTS "libWenloLib.so()(64bit)")
set(CPACK_RPM_DEVELOPMENT_PACKAGE_SUGGESTS "libWenloLib.so()(64bit)")
if(CPACK_RPM_DEVELOPMENT_PACKAGE_SUGGESTS_EXTRA)
  string(APPEND CPACK_RPM_DEVELOPMENT_PACKAGE_SUGGESTS ", ${CPACK_RPM_DEVELOPMENT_PACKAGE_SUGGESTS_EXTRA}")
endif()
# The relations named by hand, as the SPDX documents list them.
set(CPACK_MMLIB_DEVELOPMENT_RPM_RELATIONS
  "mmlib (= ${CPACK_PACKAGE_VERSION}-${CPACK_RPM_PACKAGE_RELEASE})")

# The format checker: it requires the clang library it loads when it parses
# as rpmbuild's generator would make it require a library it linked
# (libclang-14.so.13()(64bit), libclang-14.so.13(LLVM_13)(64bit)), named
# here since it links none; clang's resource headers, which it reads at run
# time from the directory of the build machine, are a requirement on a file
# there, met by whatever package installs it.
if(CPACK_MMLIB_FORMAT_CHECK_RUNTIME_FILES)
  set(CPACK_RPM_FORMAT_CHECK_PACKAGE_REQUIRES "${CPACK_MMLIB_FORMAT_CHECK_RUNTIME_FILES}")
  set(CPACK_MMLIB_FORMAT_CHECK_RPM_RELATIONS "${CPACK_MMLIB_FORMAT_CHECK_RUNTIME_FILES}")
  foreach(mmlib_loaded IN LISTS CPACK_MMLIB_FORMAT_CHECK_LOADS)
    if(NOT mmlib_loaded MATCHES "[)]$")
      string(APPEND mmlib_loaded "()")
    endif()
    string(APPEND CPACK_RPM_FORMAT_CHECK_PACKAGE_REQUIRES ", ${mmlib_loaded}(64bit)")
  endforeach()
endif()
# The clang driver it asks which options clang refuses, suggested as a file
# (CPack names no Recommends for RPM): without it the checker still runs.
if(CPACK_MMLIB_FORMAT_CHECK_RECOMMENDED_FILES)
  set(CPACK_RPM_FORMAT_CHECK_PACKAGE_SUGGESTS "${CPACK_MMLIB_FORMAT_CHECK_RECOMMENDED_FILES}")
endif()

set(CPACK_RPM_STANDIN_PACKAGE_NAME wenlolib-standin)
set(CPACK_RPM_STANDIN_PACKAGE_GROUP "System Environment/Libraries")

# rpmbuild's own dependency generator reads every ELF object, as
# dpkg-shlibdeps would, and its C and C++ runtime requirements are kept. Two
# of its findings are not:
#  - libMMLib's NEEDED libWenloLib.so would make mmlib require
#    libWenloLib.so()(64bit), which only the stand-in provides: a product's
#    real platform in /opt/mmlib/Base64 comes from no RPM, and mmlib must
#    install beside it.
#  - the test kit's recording libWenloLib.so in lib/mmlib-testing/ would make
#    mmlib-devel provide the platform library, which it does not stand for.
# The packager is the maintainer. Reproducible: the build's host and time
# come from no machine or clock (SOURCE_DATE_EPOCH, the last commit's time,
# cmake/MMLibCPackOptions.cmake). rpmbuild's post-install scripts (strip, build-id links) are left out: CPack
# strips the objects already, with the target's strip, where the build
# machine's strip does not know a cross target's objects.
set(CPACK_RPM_SPEC_MORE_DEFINE "%global __requires_exclude ^libWenloLib[.]so
%global __provides_exclude_from ^${MMLIB_PACKAGE_PREFIX}/lib/mmlib-testing/
%define packager ${MMLIB_PACKAGE_MAINTAINER}
%define __os_install_post %{nil}
%define _build_id_links none
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1")

# Each package carries the licence and the project's changelog, as RPM
# distributions keep them: /usr/share/licenses/<package>/LICENSE, marked
# %license, and /usr/share/doc/<package>/CHANGELOG.md, outside /opt/mmlib
# (the .rpm files only). Its shared objects get the mode 0755 that RPM
# systems give them (the .deb files keep Debian's 0644): whatever the
# component installed, found in its staging tree, for this code runs after
# the component's other install rules.
foreach(component IN LISTS mmlib_components)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_RPM_${upper}_PACKAGE_NAME})
  install(CODE "
    if(\"\$ENV{MMLIB_RPM_DOCUMENTS}\")
      file(INSTALL DESTINATION /usr/share/licenses/${package} TYPE FILE
        FILES \"${PROJECT_SOURCE_DIR}/LICENSE\")
      file(INSTALL DESTINATION /usr/share/doc/${package} TYPE FILE
        FILES \"${PROJECT_SOURCE_DIR}/CHANGELOG.md\")
      file(GLOB_RECURSE _mmlib_objects LIST_DIRECTORIES OFF
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.so\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.so.*\")
      foreach(_mmlib_object IN LISTS _mmlib_objects)
        if(NOT IS_SYMLINK \"\${_mmlib_object}\")
          file(CHMOD \"\${_mmlib_object}\" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        endif()
      endforeach()
    endif()" COMPONENT ${component})
  set(CPACK_RPM_${upper}_USER_FILELIST
    "%license /usr/share/licenses/${package}/LICENSE"
    "%doc /usr/share/doc/${package}/CHANGELOG.md")
endforeach()
