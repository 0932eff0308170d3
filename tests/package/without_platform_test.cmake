# without_platform_test.cmake: the installed package in a prefix that has no platform library.
# SPDX-License-Identifier: MIT
#
# The runtime and development files without the stand-in's Base64/: a consumer's
# find_package(MMLib) fails and tells that consumer what to do, naming the one
# directory where the platform belongs; with a WenloLib_ROOT of the consumer's
# own, it names that root and the prefix's Base64/ instead.
#   PREFIX        the installed package
#   CONSUMER_DIR  the find-package-test project
#   WORK_DIR      scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(bare "${WORK_DIR}/prefix-without-platform")
file(COPY "${PREFIX}/" DESTINATION "${bare}")
file(REMOVE_RECURSE "${bare}/Base64")
set(elsewhere "${WORK_DIR}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
mmlib_package_options(package_options "${bare}")

# Each case: a name, the consumer's WenloLib_ROOT (empty: none), and the texts
# its errors must hold, '|'-separated.
set(cases
  "no-root||found no EvEvent.h, EvDebug.h, libWenloLib.so in WenloLib_ROOT=${bare},|MMLib needs the platform library libWenloLib.so and its headers. Install the stand-in package (libwenlolib-standin, wenlolib-standin) or the real platform into ${bare}/Base64 (libWenloLib.so there,|or set WenloLib_ROOT to the directory of another platform library."
  "own-root|${elsewhere}|found no EvEvent.h, EvDebug.h, libWenloLib.so in WenloLib_ROOT=${elsewhere},|WenloLib_ROOT names where to look: set it to the platform library's directory, or unset it to use the platform in ${bare}/Base64.")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case name root)
  set(root_option "")
  if(root)
    set(root_option "-DWenloLib_ROOT=${root}")
  endif()
  message(STATUS "${name}: configuring the consumer, which must fail")
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${WORK_DIR}/${name}"
      -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" ${MMLIB_TARGET_OPTIONS} ${package_options}
      ${root_option}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: find_package(MMLib) succeeded without a platform library")
  endif()
  # CMake wraps messages at word boundaries.
  string(REGEX REPLACE "[ \n]+" " " messages "${out} ${err}")
  foreach(expected IN LISTS case)
    mmlib_expect_contains("${name}" "${messages}" "${expected}")
  endforeach()
  # A consumer builds nothing of the library, and a list's separator has no
  # place in a directory's name.
  foreach(wrong "MMLIB_PLATFORM_STANDIN" ";")
    string(FIND "${messages}" "${wrong}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${name}: '${wrong}' in\n${messages}")
    endif()
  endforeach()
endforeach()
