# MMLibPackaging.cmake: the .tar.gz, .deb and .rpm packages of each install component.
# SPDX-License-Identifier: MIT
#
# CPack writes them to the build directory (`cmake --workflow --preset
# package`); the components are the install rules of src/, platform/, testing/
# and tools/:
#   Debian               RPM               contents
#   libmmlib1            mmlib             runtime: lib/libMMLib.so.1*
#   libmmlib-dev         mmlib-devel       development, requires the runtime of
#                                          the same version; with the test kit
#                                          (lib/mmlib-testing/) when it is built
#   libwenlolib-standin  wenlolib-standin  the stand-in platform; nothing
#                                          requires it, so a product installs
#                                          the real platform in its place
#   libmmlib-doc         mmlib-doc         the manual and the API reference
#                                          (share/doc/MMLib/html/), where
#                                          Doxygen builds them (MMLIB_DOCS)
# Everything lies under /opt/mmlib, with the lib/ and Base64/ layout that
# libMMLib's RUNPATH needs. Runtime objects are stripped. Each package's
# contents are whatever its install component holds, so a file installed into
# a component is packaged without being named here.
set(MMLIB_PACKAGE_PREFIX /opt/mmlib CACHE PATH "Where the packages install")
# Who answers for the packages, and the project's home page, as the builder
# of the packages sets them. The default maintainer is the project itself, at
# an address of the reserved domain "invalid" (RFC 2606), which no mail
# reaches and no reader takes for a real one: Debian's Maintainer field needs
# the form "name <address>". No home page by default: the project has no
# public one, and the packages then carry no Homepage (Debian) or URL (RPM).
set(MMLIB_PACKAGE_MAINTAINER "libMMLib developers <libmmlib@invalid>" CACHE STRING
  "Maintainer named in the packages, \"name <address>\"")
set(MMLIB_PACKAGE_HOMEPAGE "" CACHE STRING
  "Home page named in the packages (Debian Homepage, RPM URL); empty: none")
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
# The source package that the binary ones are built from, which
# changelog.Debian names too.
set(MMLIB_DEBIAN_SOURCE mmlib)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${MMLIB_DEBIAN_SOURCE})
if(MMLIB_PACKAGE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MMLIB_PACKAGE_HOMEPAGE}")
endif()
# The control files that CPack adds (libmmlib1's symbols) get Debian's mode 0644.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MMLIB_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# dpkg-shlibdeps cannot be used: the platform library comes from no Debian
# package, and a cross build has no target C library installed to look in.
# Each package's Depends is computed at package time from the objects it
# holds, for the target they are built for (cmake/MMLibCPackPreBuild.cmake,
# cmake/MMLibDebianDepends.cmake, from the table of Debian's symbol versions
# in cmake/debian/symbol_versions.txt), after the relations named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/MMLibCPackPreBuild.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/MMLibCPackPostBuild.cmake)
set(CPACK_MMLIB_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_MMLIB_SYMBOL_TABLE ${PROJECT_SOURCE_DIR}/cmake/debian/symbol_versions.txt)
set(CPACK_MMLIB_RELEASE ${MMLIB_PACKAGE_RELEASE})
# The target's readelf where the toolchain has one; any readelf reads the
# objects of every target.
if(CMAKE_READELF)
  set(CPACK_MMLIB_READELF ${CMAKE_READELF})
else()
  find_program(MMLIB_READELF readelf)
  set(CPACK_MMLIB_READELF ${MMLIB_READELF})
endif()
# The libraries of this build's own packages: their relations are exact and
# named below, not computed.
set(CPACK_MMLIB_OWN_SONAMES libMMLib.so.${PROJECT_VERSION_MAJOR})
# The SPDX document of each package (cmake/spdx_document.py) and the time and
# commit of the sources (cmake/MMLibCPackOptions.cmake).
# Needed only to make packages: a build that makes none needs no Python.
find_program(MMLIB_PYTHON3 python3)
set(CPACK_MMLIB_PYTHON ${MMLIB_PYTHON3})
find_program(MMLIB_GIT git)
set(CPACK_MMLIB_GIT "${MMLIB_GIT}")
set(CPACK_MMLIB_COPYRIGHT "2026 the libMMLib developers")
# Reproducible packages: the staging trees' directories get the same mode
# whatever the builder's umask, and the archives the time of the last commit.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Each package's summary (the first line of the Debian description, the RPM
# Summary) and its description, the same for both.
set(mmlib_runtime_summary "Media-management debug channel and alert record library")
set(mmlib_runtime_description "libMMLib gives the programs of a media-management layer a debug channel
over the platform's logging facility (MMDebug) and a self-contained alert
record (MMAlertObject). It needs the platform library libWenloLib.so in
${MMLIB_PACKAGE_PREFIX}/Base64, which it finds through its RUNPATH.")
set(mmlib_development_summary "Headers and CMake package for building against libMMLib")
set(mmlib_development_description "The development files of libMMLib under ${MMLIB_PACKAGE_PREFIX}:
 - headers (include/) MMDebug.h, MMAlertObject.h, MMLibExport.h and
   MMLibVersion.h; the call-site gate MMLibLog.h (C++11: MMLIB_LOG and its
   kin) with its machinery MMLibLogInternal.h, its C++20
   compile-time format check MMLibLogFormatCheck.h, its run-time check of
   formats that are not literals MMLibLogRuntimeCheck.h (C++14) with the
   arguments of both, MMLibLogArguments.h, and the rules of the
   channel's printf dialect that the checks apply, MMLibFormatDialect.h
   (C++14);
 - the link libMMLib.so for the linker;
 - the CMake package of find_package(MMLib): targets MMLib::MMLib and
   MMLib::Log (the gate), and mmlib_check_formats(<target>)
   (MMLibCheckFormats.cmake), which runs the format checker of the
   mmlib-format-check package over a target's sources as it builds;
 - the pkg-config files mmlib.pc and mmlib-log.pc.
pkg-config and CMake find them without help, through copies in
/usr/share/pkgconfig and /usr/share/cmake/MMLib. MMDebug.h includes the
platform's EvEvent.h: the platform library, or its stand-in
(libwenlolib-standin), must be installed in ${MMLIB_PACKAGE_PREFIX}/Base64.")
if(MMLIB_TESTING)
  set(mmlib_development_summary "Headers, CMake package and test kit for libMMLib")
  string(APPEND mmlib_development_description "
It also holds the test kit, which records what a test program's channels
log: headers MMLibTesting.h, MMLibTestingBoundary.h and
MMLibTestingMatchers.h (GoogleMock matchers of the recorded messages), the
CMake component Testing (find_package(MMLib COMPONENTS Testing), target
MMLib::Testing), mmlib-testing.pc and a recording libWenloLib.so in
lib/mmlib-testing/.")
endif()
set(mmlib_standin_summary "Stand-in for the platform library libWenloLib.so")
set(mmlib_standin_description "A small implementation of the platform's logging facility, with its
headers EvEvent.h and EvDebug.h, for building and running libMMLib where the
real platform library is not installed: ${MMLIB_PACKAGE_PREFIX}/Base64/libWenloLib.so and
${MMLIB_PACKAGE_PREFIX}/Base64/include/. A product installs the real platform
there instead of this package; this package never replaces it.")
# Debian's package gets its first line from the summary of the whole
# project unless that is left out (cmake/MMLibCPackOptions.cmake); the
# descriptions are set below, with the packages.

# The relations named by hand; cmake/MMLibCPackPreBuild.cmake appends what
# the objects of each package need. Nothing depends on the platform: a
# product installs the real one, from no package, in place of the stand-in.
# The stand-in is only suggested, never recommended (which apt would install
# by default, over a real platform put in Base64/ by hand), as one of two
# alternatives: the stand-in, or the virtual package libwenlolib, which it
# provides and a real platform's own package would.
set(mmlib_platform_suggestion "libwenlolib-standin | libwenlolib")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libmmlib1)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS "${mmlib_platform_suggestion}")
# Its symbols file, checked against the library it carries and put into its
# control archive at package time (cmake/MMLibCPackPreBuild.cmake), so that
# dpkg-shlibdeps gives a program built with it a Depends on libmmlib1.
set(CPACK_MMLIB_RUNTIME_SYMBOLS ${PROJECT_SOURCE_DIR}/cmake/debian/libmmlib1.symbols)
set(CPACK_MMLIB_RUNTIME_LIBRARY lib/libMMLib.so.${PROJECT_VERSION})

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libmmlib-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_MMLIB_DEVELOPMENT_DEBIAN_RELATIONS
  "libmmlib1 (= ${CPACK_DEBIAN_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "${mmlib_platform_suggestion}")

set(CPACK_DEBIAN_STANDIN_PACKAGE_NAME libwenlolib-standin)
set(CPACK_DEBIAN_STANDIN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_STANDIN_PACKAGE_PROVIDES libwenlolib)

# The format checker (tools/, install component format_check), when it is
# built (on amd64 in the release preset; it is not cross-built): a package
# of its own, mmlib-format-check, which the development package suggests, so
# that installing the development files never pulls clang in. Its Depends
# are computed like the others' and name the clang library it loads when it
# parses, as if it linked it (the program's MMLIB_LOADS), of the version it
# was built on (libclang-16.so.16.0.6 -> libclang1-16, libclang-14.so.13 ->
# libclang1-14, in cmake/debian/symbol_versions.txt),
# and the package of clang's resource headers (stddef.h and the like), which
# the checker hands to libclang from the directory found at configure time
# (MMLIB_CLANG_RESOURCE_DIR): libclang-common-16-dev on Debian, or the 15 or
# 14 one it was built with.
get_cmake_property(mmlib_install_components COMPONENTS)
set(mmlib_components runtime development standin)
if(TARGET mmlib-format-check OR "format_check" IN_LIST mmlib_install_components)
  list(APPEND mmlib_components format_check)
  set(CPACK_COMPONENTS_ALL ${mmlib_components})
  set(mmlib_format_check_summary "Format checker for the printf-style calls of libMMLib")
  set(mmlib_format_check_description "mmlib-format-check checks the printf-style calls of MMDebug's message
methods (direct, through a pointer or a reference, through the MMLIB_LOG
macros or a macro of the program's own) in a program's C++ sources, in any
language mode from C++98 on: it parses each file with clang's front end
(libclang ${MMLIB_LIBCLANG_VERSION_MAJOR}) and its own compile command, reads every literal format as the
channel and the C library do, and reports each argument that does not match
its conversion, each Windows-style length (%I64u, %I32d...) that the channel
passes to the C library unchanged, the conversion %n, which writes to memory,
and missing or extra arguments, as compiler diagnostics
(file:line:column: error: ...). Run it on a build directory that has a
compilation database (compile_commands.json):
  ${MMLIB_PACKAGE_PREFIX}/bin/mmlib-format-check -p <build dir> [<source file>...]
It exits with 0 when nothing is wrong, 1 on any error, 2 when it cannot run;
-j N checks N files at once, --fix rewrites the Windows forms whose standard
spelling is certain, --export-fixes=<file> writes the findings and those
fixes as clang-tidy's YAML (for clang-apply-replacements), --format=sarif
prints a SARIF 2.1.0 log for code scanning, and --write-baseline=<file> and
--baseline=<file> record a tree's known findings and then report only new
ones; NOLINT comments are read as clang-tidy reads them.
mmlib_check_formats(<target>) of the development package's CMake package
runs it as a target builds. It asks the clang driver of its libclang which
options of a build's commands clang refuses (recommended: without it, a
unit holding such options is parsed twice).")
  set(CPACK_DEBIAN_FORMAT_CHECK_PACKAGE_NAME mmlib-format-check)
  set(CPACK_DEBIAN_FORMAT_CHECK_PACKAGE_SECTION devel)
  set(CPACK_RPM_FORMAT_CHECK_PACKAGE_NAME mmlib-format-check)
  set(CPACK_RPM_FORMAT_CHECK_PACKAGE_GROUP "Development/Tools")
  set(mmlib_clang_resource_header "${MMLIB_CLANG_RESOURCE_DIR}/include/stddef.h")
  set(CPACK_MMLIB_FORMAT_CHECK_RUNTIME_FILES "${mmlib_clang_resource_header}")
  if(TARGET mmlib-format-check)
    get_target_property(CPACK_MMLIB_FORMAT_CHECK_LOADS mmlib-format-check MMLIB_LOADS)
  endif()
  # The clang driver it asks which options clang refuses, recommended
  # rather than required: without it the checker still runs (slower).
  if(MMLIB_CLANG_DRIVER)
    set(CPACK_MMLIB_FORMAT_CHECK_RECOMMENDED_FILES "${MMLIB_CLANG_DRIVER}")
  endif()
  string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS ", mmlib-format-check")
  set(CPACK_RPM_DEVELOPMENT_PACKAGE_SUGGESTS_EXTRA mmlib-format-check)
endif()
# The site (doc/, install component documentation), where MMLIB_DOCS builds
# it: the same files for every target, so a package of no architecture.
if(TARGET docs)
  list(APPEND mmlib_components documentation)
  set(CPACK_COMPONENTS_ALL ${mmlib_components})
  set(mmlib_documentation_summary "Manual and API reference of libMMLib (HTML)")
  set(mmlib_documentation_description "The libMMLib site, as HTML, in ${MMLIB_PACKAGE_PREFIX}/share/doc/MMLib/html/
(open index.html): how to build, install and package libMMLib, how a
program uses its debug channel (MMDebug), its alert record
(MMAlertObject) and the call-site gate MMLibLog.h, the printf dialect and
its checks, the test kit, the platform, the binary interface, and the
API reference drawn from the headers' comments.")
  set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME libmmlib-doc)
  set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SECTION doc)
  set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_ARCHITECTURE all)
  set(CPACK_RPM_DOCUMENTATION_PACKAGE_NAME mmlib-doc)
  set(CPACK_RPM_DOCUMENTATION_PACKAGE_GROUP "Documentation")
  set(CPACK_RPM_DOCUMENTATION_PACKAGE_ARCHITECTURE noarch)
endif()
foreach(component IN LISTS mmlib_components)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION
    "${mmlib_${component}_summary}\n${mmlib_${component}_description}")
  set(CPACK_RPM_${upper}_PACKAGE_SUMMARY "${mmlib_${component}_summary}")
  # rpmbuild reads the description for macros: each % of the text is written %%.
  string(REPLACE "%" "%%" rpm_description "${mmlib_${component}_description}")
  set(CPACK_RPM_${upper}_PACKAGE_DESCRIPTION "${rpm_description}")
  set(CPACK_MMLIB_${upper}_SUMMARY "${mmlib_${component}_summary}")
endforeach()

# Debian's documents of each package, in /usr/share/doc/<package>/, outside
# /opt/mmlib (the .deb files only): the copyright, the project's changelog as
# Debian names an upstream one (changelog.gz, from CHANGELOG.md) and the
# changelog of the packages (changelog.Debian.gz). The SPDX document joins
# them at package time (cmake/MMLibCPackPreBuild.cmake).
set(mmlib_debian_dir ${PROJECT_BINARY_DIR}/debian)
configure_file(cmake/debian/copyright.in ${mmlib_debian_dir}/copyright @ONLY)
configure_file(cmake/debian/changelog.Debian.in ${mmlib_debian_dir}/changelog.Debian @ONLY)
# gzip -9n: the highest compression and no time stamp, as Debian wants it.
find_program(MMLIB_GZIP gzip REQUIRED)
execute_process(COMMAND ${MMLIB_GZIP} -9nc
  INPUT_FILE ${mmlib_debian_dir}/changelog.Debian
  OUTPUT_FILE ${mmlib_debian_dir}/changelog.Debian.gz
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MMLIB_GZIP} -9nc
  INPUT_FILE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  OUTPUT_FILE ${mmlib_debian_dir}/changelog.gz
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
foreach(component IN LISTS mmlib_components)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(CODE "
    if(\"\$ENV{MMLIB_DEBIAN_DOCUMENTS}\")
      file(INSTALL DESTINATION /usr/share/doc/${package} TYPE FILE
        FILES \"${mmlib_debian_dir}/copyright\" \"${mmlib_debian_dir}/changelog.gz\"
          \"${mmlib_debian_dir}/changelog.Debian.gz\")
    endif()" COMPONENT ${component})
endforeach()

include(MMLibSystemSearchPaths)
include(MMLibRpmPackaging)
include(CPack)
