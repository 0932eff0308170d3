# install_test.cmake: installs the build into a fresh prefix and checks the installed layout.
# SPDX-License-Identifier: MIT
#
# It also checks the installed library's dynamic section. The package tests that
# follow build against this prefix.
#   BUILD_DIR   the build tree to install
#   PREFIX      the prefix, emptied first
#   TESTING     whether the test kit is installed too
#   FORMAT_CHECK  whether the format checker is built, and so installed
#   EXPORTS_CHECK  the library check of tests/exports, and its EXPECTED and
#                  VA_LIST_PROBE
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)

file(REMOVE_RECURSE "${PREFIX}")
mmlib_run("installing" COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

foreach(file
    lib/libMMLib.so.${PROJECT_VERSION} lib/libMMLib.so.1 lib/libMMLib.so
    include/MMDebug.h include/MMAlertObject.h include/MMLibExport.h include/MMLibLog.h
    include/MMLibLogInternal.h include/MMLibLogFormatCheck.h include/MMLibLogRuntimeCheck.h
    include/MMLibLogArguments.h include/MMLibFormatDialect.h
    Base64/libWenloLib.so Base64/include/EvEvent.h Base64/include/EvDebug.h
    lib/cmake/MMLib/MMLibConfig.cmake lib/cmake/MMLib/MMLibConfigVersion.cmake
    lib/cmake/MMLib/MMLibTargets.cmake lib/pkgconfig/mmlib.pc lib/pkgconfig/mmlib-log.pc)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
  endif()
endforeach()
# The test kit, when it is built, apart from the platform's Base64/.
if(TESTING)
  foreach(file lib/mmlib-testing/libWenloLib.so include/MMLibTesting.h
      include/MMLibTestingBoundary.h include/MMLibTestingMatchers.h
      lib/cmake/MMLib/MMLibTestingTargets.cmake lib/pkgconfig/mmlib-testing.pc)
    if(NOT EXISTS "${PREFIX}/${file}")
      message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
    endif()
  endforeach()
  mmlib_run("readelf" OUTPUT dynamic COMMAND ${READELF} -d "${PREFIX}/lib/mmlib-testing/libWenloLib.so")
  mmlib_expect_contains("the kit's SONAME" "${dynamic}" "Library soname: [libWenloLib.so]")
  if(dynamic MATCHES "libMMLib")
    message(FATAL_ERROR "the kit's library depends on libMMLib:\n${dynamic}")
  endif()
endif()
# The format checker, when it is built: bin/, in its own component.
if(FORMAT_CHECK)
  if(NOT EXISTS "${PREFIX}/bin/mmlib-format-check")
    message(FATAL_ERROR "not installed: ${PREFIX}/bin/mmlib-format-check")
  endif()
endif()
foreach(link_and_target "libMMLib.so=libMMLib.so.1" "libMMLib.so.1=libMMLib.so.${PROJECT_VERSION}")
  string(REPLACE "=" ";" link_and_target "${link_and_target}")
  list(GET link_and_target 0 link)
  list(GET link_and_target 1 target)
  file(READ_SYMLINK "${PREFIX}/lib/${link}" actual)
  if(NOT actual STREQUAL target)
    message(FATAL_ERROR "${PREFIX}/lib/${link} points to '${actual}', not '${target}'")
  endif()
endforeach()

# The installed library as the build's: SONAME, NEEDED libWenloLib.so, the
# RUNPATH $ORIGIN:$ORIGIN/../Base64 and the same exports.
mmlib_run("checking the installed library" COMMAND ${CMAKE_COMMAND}
  "-DLIBRARY=${PREFIX}/lib/libMMLib.so.${PROJECT_VERSION}"
  "-DPLATFORM=${PREFIX}/Base64/libWenloLib.so"
  "-DEXPECTED=${EXPECTED}" "-DVA_LIST_PROBE=${VA_LIST_PROBE}"
  "-DNM=${NM}" "-DREADELF=${READELF}"
  -P "${EXPORTS_CHECK}")

# That RUNPATH finds the installed stand-in, without any help.
mmlib_list_dependencies(dependencies "${PREFIX}/lib/libMMLib.so.1")
mmlib_expect_contains("libMMLib's dependencies" "${dependencies}"
  "libWenloLib.so => ${PREFIX}/lib/../Base64/libWenloLib.so")

# The pkg-config file carries the prefix it was installed to.
file(STRINGS "${PREFIX}/lib/pkgconfig/mmlib.pc" prefix_line REGEX "^prefix=")
if(NOT prefix_line STREQUAL "prefix=${PREFIX}")
  message(FATAL_ERROR "mmlib.pc: '${prefix_line}' instead of 'prefix=${PREFIX}'")
endif()
