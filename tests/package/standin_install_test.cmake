# standin_install_test.cmake: the stand-in is never installed over another platform library.
# SPDX-License-Identifier: MIT
#
# It can also be left out of the install entirely.
#   BUILD_DIR        the build tree to install (with the stand-in)
#   SOURCE_DIR       the library's source tree
#   FOREIGN_LIBRARY  a libWenloLib.so that is not the stand-in
#   STANDIN_LIBRARY  the stand-in's built libWenloLib.so
#   WORK_DIR         scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")

# A prefix where another platform lies in Base64/: its library and a header.
function(lay_out_foreign_platform prefix)
  file(MAKE_DIRECTORY "${prefix}/Base64/include")
  file(COPY_FILE "${FOREIGN_LIBRARY}" "${prefix}/Base64/libWenloLib.so")
  file(WRITE "${prefix}/Base64/include/EvEvent.h" "// the platform's own header\n")
endfunction()

function(expect_foreign_platform_untouched prefix what)
  file(SHA256 "${FOREIGN_LIBRARY}" expected)
  file(SHA256 "${prefix}/Base64/libWenloLib.so" actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: ${prefix}/Base64/libWenloLib.so was replaced")
  endif()
  file(READ "${prefix}/Base64/include/EvEvent.h" header)
  if(NOT header STREQUAL "// the platform's own header\n")
    message(FATAL_ERROR "${what}: ${prefix}/Base64/include/EvEvent.h was replaced")
  endif()
  if(EXISTS "${prefix}/Base64/include/EvDebug.h")
    message(FATAL_ERROR "${what}: the stand-in's EvDebug.h was installed beside the platform")
  endif()
endfunction()

set(kept_message "Not installing the stand-in platform: ")

# A whole install, and one of the stand-in's component alone.
foreach(case all standin)
  set(prefix "${WORK_DIR}/foreign_${case}")
  lay_out_foreign_platform("${prefix}")
  set(component)
  if(case STREQUAL "standin")
    set(component --component standin)
  endif()
  mmlib_run("installing (${case})" OUTPUT out COMMAND
    ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" ${component})
  mmlib_expect_contains("the install (${case})" "${out}" "${kept_message}")
  expect_foreign_platform_untouched("${prefix}" "install (${case})")
  if(case STREQUAL "all" AND NOT EXISTS "${prefix}/lib/libMMLib.so.1")
    message(FATAL_ERROR "libMMLib was not installed beside the platform")
  endif()
endforeach()

# An earlier stand-in (here: the stand-in with bytes appended) is recognised
# and replaced by this one.
set(prefix "${WORK_DIR}/earlier_standin")
file(MAKE_DIRECTORY "${prefix}/Base64")
file(COPY_FILE "${STANDIN_LIBRARY}" "${prefix}/Base64/libWenloLib.so")
file(APPEND "${prefix}/Base64/libWenloLib.so" "an earlier build")
mmlib_run("installing over an earlier stand-in" OUTPUT out COMMAND
  ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --component standin)
string(FIND "${out}" "${kept_message}" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "an earlier stand-in was taken for another platform:\n${out}")
endif()
file(SHA256 "${STANDIN_LIBRARY}" expected)
file(SHA256 "${prefix}/Base64/libWenloLib.so" actual)
if(NOT actual STREQUAL expected OR NOT EXISTS "${prefix}/Base64/include/EvDebug.h")
  message(FATAL_ERROR "the earlier stand-in in ${prefix}/Base64 was not replaced")
endif()

# MMLIB_INSTALL_PLATFORM_STANDIN=OFF: nothing of the stand-in is installed,
# and the package finds the platform where the product puts it.
set(build "${WORK_DIR}/without_standin")
mmlib_configure_and_build("${SOURCE_DIR}" "${build}" -DMMLIB_INSTALL_PLATFORM_STANDIN=OFF
  -DMMLIB_TEST=OFF -DMMLIB_EXAMPLES=OFF)
set(prefix "${WORK_DIR}/without_standin_prefix")
mmlib_run("installing without the stand-in" COMMAND
  ${CMAKE_COMMAND} --install "${build}" --prefix "${prefix}")
if(EXISTS "${prefix}/Base64")
  message(FATAL_ERROR "MMLIB_INSTALL_PLATFORM_STANDIN=OFF, but ${prefix}/Base64 was installed")
endif()
foreach(file lib/libMMLib.so.1 include/MMDebug.h lib/cmake/MMLib/MMLibConfig.cmake)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${prefix}/${file}")
  endif()
endforeach()
