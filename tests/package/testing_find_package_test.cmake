# testing_find_package_test.cmake: the installed test kit through find_package(COMPONENTS Testing).
# SPDX-License-Identifier: MIT
#
# Builds the example's routine test against it, plainly and in a program that
# links the platform too, runs both (they check what the routine logs), also
# with the platform's directory in LD_LIBRARY_PATH, and its GoogleTest test with
# the kit's matchers where GoogleMock is there; the kit's check of its results
# built in debug mode; a program that never names the kit runs on it; the plain
# consumer beside them still logs through the stand-in. Then a copy of the
# package without the kit must refuse the component.
#   PREFIX        the installed package
#   EXAMPLES_DIR  examples/ of the source tree
#   MODE_CHECK_SOURCE  tests/testing/build_mode_check.cpp
#   PROJECT_DIR   the testing-find-package-test project
#   NOT_INSTALLED_DIR  the testing-not-installed project
#   EXPECTED_DIR  the expected outputs
#   WORK_DIR      scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(build "${WORK_DIR}/project")
mmlib_run("configuring ${PROJECT_DIR}" ERROR warnings COMMAND
  ${CMAKE_COMMAND} -S "${PROJECT_DIR}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCMAKE_PREFIX_PATH=${PREFIX}"
    "-DEXAMPLES_DIR=${EXAMPLES_DIR}" "-DMODE_CHECK_SOURCE=${MODE_CHECK_SOURCE}")
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "configuring against the kit warned:\n${warnings}")
endif()
mmlib_expect_cached("${build}" MMLib_DIR "${PREFIX}/lib/cmake/MMLib")
mmlib_run("building ${PROJECT_DIR}" COMMAND ${CMAKE_COMMAND} --build "${build}")

set(kit_dir "${PREFIX}/lib/mmlib-testing")
# The program depends on the kit's libWenloLib.so and finds it first, even
# with the platform's directory in LD_LIBRARY_PATH.
function(expect_on_kit program)
  mmlib_expect_kit_search_path("${program}" "${build}/${program}" "${kit_dir}")
endfunction()

foreach(program drive_report_test drive_report_test_with_platform)
  expect_on_kit(${program})
  mmlib_run_program(output "${build}/${program}")
  if(NOT output MATCHES "^drive_report_test: all [0-9]+ checks passed\n$")
    message(FATAL_ERROR "${program}:\n${output}")
  endif()
  mmlib_run_program_on_path(output "${PREFIX}/Base64" "${build}/${program}")
  if(NOT output MATCHES "^drive_report_test: all [0-9]+ checks passed\n$")
    message(FATAL_ERROR "${program} with LD_LIBRARY_PATH=${PREFIX}/Base64:\n${output}")
  endif()
endforeach()

# With the matchers, where GoogleMock was found.
if(EXISTS "${build}/drive_report_gtest")
  expect_on_kit(drive_report_gtest)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${EMULATOR}
      "${build}/drive_report_gtest"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[  PASSED  \\] 3 tests\\.")
    message(FATAL_ERROR "drive_report_gtest (${rc}):\n${out}${err}")
  endif()
endif()

expect_on_kit(build_mode_check_debug_mode)
mmlib_run_program(output "${build}/build_mode_check_debug_mode")
if(NOT output MATCHES "^build_mode_check: all [0-9]+ checks passed\n$")
  message(FATAL_ERROR "build_mode_check_debug_mode:\n${output}")
endif()

expect_on_kit(consumer_on_kit)
mmlib_run_program(output "${build}/consumer_on_kit")
if(NOT output STREQUAL "")
  message(FATAL_ERROR "consumer_on_kit logged past the kit, which has no Recorder:\n${output}")
endif()

mmlib_run_program(output "${build}/consumer")
mmlib_expect_text("consumer beside the kit" "${output}" "${EXPECTED_DIR}/consumer.txt")

# The package without the kit: a copy of the prefix with the kit's files
# removed. Asked for Testing, find_package fails, and REQUIRED stops.
set(bare "${WORK_DIR}/prefix-without-kit")
file(COPY "${PREFIX}/" DESTINATION "${bare}")
file(REMOVE_RECURSE "${bare}/lib/mmlib-testing")
file(REMOVE "${bare}/include/MMLibTesting.h" "${bare}/include/MMLibTestingBoundary.h"
  "${bare}/include/MMLibTestingMatchers.h"
  "${bare}/lib/pkgconfig/mmlib-testing.pc")
file(GLOB kit_cmake_files "${bare}/lib/cmake/MMLib/MMLibTestingTargets*.cmake")
file(REMOVE ${kit_cmake_files})
set(configure_bare ${CMAKE_COMMAND} -S "${NOT_INSTALLED_DIR}" -G "${GENERATOR}"
  "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
  "-DCMAKE_PREFIX_PATH=${bare}")
mmlib_run("configuring against the package without the kit" COMMAND
  ${configure_bare} -B "${WORK_DIR}/without-kit")
execute_process(COMMAND ${configure_bare} -B "${WORK_DIR}/without-kit-required"
    -DREQUIRE_TESTING=ON
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "find_package(MMLib REQUIRED COMPONENTS Testing) succeeded without the kit")
endif()
string(REGEX REPLACE "[ \n]+" " " err "${err}")
mmlib_expect_contains("the failed request" "${err}" "MMLib was installed without its component Testing")
