# platform_not_found_test.cmake: a WenloLib_ROOT that lacks part of the platform fails to configure.
# SPDX-License-Identifier: MIT
#
# It fails at configure time and says what is missing and every place it looked.
#   SOURCE_DIR        the library's source tree
#   PLATFORM_LIBRARY  the stand-in's built libWenloLib.so
#   PLATFORM_HEADERS  the stand-in's header directory
#   WORK_DIR          scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)

# Lays out a platform directory with some of its files (relative paths).
function(lay_out_platform root)
  file(MAKE_DIRECTORY "${root}")
  foreach(file IN LISTS ARGN)
    get_filename_component(file_name "${file}" NAME)
    get_filename_component(file_dir "${file}" DIRECTORY)
    if(file_name STREQUAL "libWenloLib.so")
      file(COPY "${PLATFORM_LIBRARY}" DESTINATION "${root}/${file_dir}")
    else()
      file(COPY "${PLATFORM_HEADERS}/${file_name}" DESTINATION "${root}/${file_dir}")
    endif()
  endforeach()
endfunction()

# Configures the library against `root`; returns the result and the errors,
# the latter on one line (CMake wraps messages at word boundaries).
function(configure_against root build)
  message(STATUS "configuring the library against ${root}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${build}"
      -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" ${MMLIB_TARGET_OPTIONS} -DMMLIB_PLATFORM_STANDIN=OFF
      "-DWenloLib_ROOT=${root}" -DMMLIB_TEST=OFF -DMMLIB_EXAMPLES=OFF
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  set(configure_result "${rc}" PARENT_SCOPE)
  set(configure_errors "${err}" PARENT_SCOPE)
endfunction()

function(expect_not_found what root missing)
  if(configure_result EQUAL 0)
    message(FATAL_ERROR "${what}: configuring against ${root} succeeded")
  endif()
  mmlib_expect_contains("${what}" "${configure_errors}" "Could NOT find WenloLib")
  mmlib_expect_contains("${what}" "${configure_errors}"
    "found no ${missing} in WenloLib_ROOT=${root}, searched for EvEvent.h and EvDebug.h in include/ and Base64/include/, for libWenloLib.so in lib/, lib64/ and Base64/")
  # Someone building the library is told how to build it on the stand-in.
  mmlib_expect_contains("${what}" "${configure_errors}" "-DMMLIB_PLATFORM_STANDIN=ON")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
# Each case: a name, the platform files it has, and what must be reported missing.
set(cases
  "empty||EvEvent.h, EvDebug.h, libWenloLib.so"
  "headers-only|include/EvEvent.h,include/EvDebug.h|libWenloLib.so"
  "no-EvDebug.h|include/EvEvent.h,lib/libWenloLib.so|EvDebug.h")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 files)
  list(GET case 2 missing)
  string(REPLACE "," ";" files "${files}")
  set(root "${WORK_DIR}/${name}/wenlo")
  lay_out_platform("${root}" ${files})
  configure_against("${root}" "${WORK_DIR}/${name}/build")
  expect_not_found("${name}" "${root}" "${missing}")
endforeach()

# A build tree that found the platform searches again when WenloLib_ROOT
# changes, rather than keeping what it found in the old root.
set(root "${WORK_DIR}/complete/wenlo")
lay_out_platform("${root}" include/EvEvent.h include/EvDebug.h lib/libWenloLib.so)
configure_against("${root}" "${WORK_DIR}/moved")
if(NOT configure_result EQUAL 0)
  message(FATAL_ERROR "configuring against the complete ${root} failed:\n${configure_errors}")
endif()
configure_against("${WORK_DIR}/empty/wenlo" "${WORK_DIR}/moved")
expect_not_found("WenloLib_ROOT changed" "${WORK_DIR}/empty/wenlo" "EvEvent.h, EvDebug.h, libWenloLib.so")
