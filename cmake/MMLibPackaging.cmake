# CPack: a .tar.gz, a .deb and an .rpm for each install component
# (cmake/MMLibInstall.cmake), written to the build directory
# (`cmake --workflow --preset package`):
#   Debian               RPM               contents
#   libmmlib1            mmlib             runtime: lib/libMMLib.so.1*
#   libmmlib-dev         mmlib-devel       development, requires the runtime of
#                                          the same version; with the test kit
#                                          (lib/mmlib-testing/) when it is built
#   libwenlolib-standin  wenlolib-standin  the stand-in platform; nothing
#                                          requires it, so a product installs
#                                          the real platform in its place
# Everything lies under /opt/mmlib, with the lib/ and Base64/ layout that
# libMMLib's RUNPATH needs. Runtime objects are stripped. Each package's
# contents are whatever its install component holds, so a file installed into
# a component is packaged without being named here.
set(MMLIB_PACKAGE_PREFIX /opt/mmlib CACHE PATH "Where the packages install")
set(MMLIB_PACKAGE_MAINTAINER "libMMLib developers <mmlib@example.org>" CACHE STRING
  "Maintainer named in the packages")
set(MMLIB_PACKAGE_RELEASE 1)

# The target architecture's name (not the build machine's), as Debian and as
# RPM name it: a cross build packages for its target.
function(mmlib_package_architectures debian_out rpm_out)
  set(processor "${CMAKE_SYSTEM_PROCESSOR}")
  if(processor MATCHES "^(x86_64|AMD64|amd64)$")
    set(debian amd64)
    set(rpm x86_64)
  elseif(processor MATCHES "^(ppc64le|powerpc64le)$")
    set(debian ppc64el)
    set(rpm ppc64le)
  elseif(processor MATCHES "^(ppc64|powerpc64)$")
    set(debian ppc64)
    set(rpm ppc64)
  elseif(processor MATCHES "^(aarch64|arm64)$")
    set(debian arm64)
    set(rpm aarch64)
  else()
    message(WARNING "No package architecture known for CMAKE_SYSTEM_PROCESSOR '${processor}'; "
                    "set CPACK_DEBIAN_PACKAGE_ARCHITECTURE and CPACK_RPM_PACKAGE_ARCHITECTURE")
    set(debian "${processor}")
    set(rpm "${processor}")
  endif()
  set(${debian_out} "${debian}" PARENT_SCOPE)
  set(${rpm_out} "${rpm}" PARENT_SCOPE)
endfunction()

set(CPACK_PACKAGE_NAME mmlib)
set(CPACK_PACKAGE_VENDOR "libMMLib developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${MMLIB_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_GENERATOR TGZ DEB RPM)
set(CPACK_PACKAGING_INSTALL_PREFIX ${MMLIB_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development standin)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/MMLibCPackOptions.cmake)

mmlib_package_architectures(CPACK_DEBIAN_PACKAGE_ARCHITECTURE CPACK_RPM_PACKAGE_ARCHITECTURE)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MMLIB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MMLIB_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps cannot be used: the platform library comes from no Debian
# package, and a cross build has no target C library installed to look in.
# The C and C++ runtimes that each object needs, as dpkg-shlibdeps gives them
# on Debian 12 (by the versions of the symbols they use).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(mmlib_runtime_depends "libc6 (>= 2.14), libgcc-s1 (>= 3.0), libstdc++6 (>= 5)")
set(mmlib_standin_depends "libc6 (>= 2.14), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")
set(mmlib_testing_depends "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")

# Each package's summary (the first line of the Debian description, the RPM
# Summary) and its description, the same for both.
set(mmlib_runtime_summary "Media-management debug channel and alert record library")
set(mmlib_runtime_description "libMMLib gives the programs of a media-management layer a debug channel
over the platform's logging facility (MMDebug) and a self-contained alert
record (MMAlertObject). It needs the platform library libWenloLib.so in
${MMLIB_PACKAGE_PREFIX}/Base64, which it finds through its RUNPATH.")
set(mmlib_development_summary "Headers and CMake package for building against libMMLib")
set(mmlib_development_description "The headers of libMMLib, the link for the linker, a CMake package for
find_package(MMLib) and a pkg-config file (mmlib.pc), all under
${MMLIB_PACKAGE_PREFIX}.")
if(MMLIB_TESTING)
  set(mmlib_development_summary "Headers, CMake package and test kit for libMMLib")
  string(APPEND mmlib_development_description "
It also holds the test kit: MMLibTesting.h, the CMake component Testing
(MMLib::Testing), mmlib-testing.pc and a recording libWenloLib.so in
lib/mmlib-testing/, which records what a test program's channels log.")
endif()
set(mmlib_standin_summary "Stand-in for the platform library libWenloLib.so")
set(mmlib_standin_description "A small implementation of the platform's logging facility (EvEvent,
EvDebug), with its headers, for building and running libMMLib where the
real platform library is not installed. A product installs the real
platform into ${MMLIB_PACKAGE_PREFIX}/Base64 instead of this package.")
# Debian's package gets its first line from the summary of the whole
# project unless that is left out (cmake/debian/cpack_options.cmake).
foreach(component runtime development standin)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION
    "${mmlib_${component}_summary}\n${mmlib_${component}_description}")
  set(CPACK_RPM_${upper}_PACKAGE_SUMMARY "${mmlib_${component}_summary}")
  set(CPACK_RPM_${upper}_PACKAGE_DESCRIPTION "${mmlib_${component}_description}")
endforeach()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libmmlib1)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${mmlib_runtime_depends}")
# Not a dependency: a product installs the real platform instead.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS libwenlolib-standin)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libmmlib-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libmmlib1 (= ${CPACK_DEBIAN_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
if(MMLIB_TESTING)
  # The test kit's recording libWenloLib.so (lib/mmlib-testing/) comes with
  # the development files, and brings the runtimes it needs.
  string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ", ${mmlib_testing_depends}")
endif()

set(CPACK_DEBIAN_STANDIN_PACKAGE_NAME libwenlolib-standin)
set(CPACK_DEBIAN_STANDIN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_STANDIN_PACKAGE_DEPENDS "${mmlib_standin_depends}")

# Debian's documents of each package: the copyright and a changelog, in
# /usr/share/doc/<package>/, outside /opt/mmlib (the .deb files only).
set(mmlib_debian_dir ${PROJECT_BINARY_DIR}/debian)
configure_file(cmake/debian/copyright.in ${mmlib_debian_dir}/copyright @ONLY)
configure_file(cmake/debian/changelog.Debian.in ${mmlib_debian_dir}/changelog.Debian @ONLY)
# gzip -9n: the highest compression and no time stamp, as Debian wants it.
find_program(MMLIB_GZIP gzip REQUIRED)
execute_process(COMMAND ${MMLIB_GZIP} -9nc
  INPUT_FILE ${mmlib_debian_dir}/changelog.Debian
  OUTPUT_FILE ${mmlib_debian_dir}/changelog.Debian.gz
  COMMAND_ERROR_IS_FATAL ANY)
foreach(component runtime development standin)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(CODE "
    if(\"\$ENV{MMLIB_DEBIAN_DOCUMENTS}\")
      file(INSTALL DESTINATION /usr/share/doc/${package} TYPE FILE
        FILES \"${mmlib_debian_dir}/copyright\" \"${mmlib_debian_dir}/changelog.Debian.gz\")
    endif()" COMPONENT ${component})
endforeach()

include(MMLibRpmPackaging)
include(CPack)
