# mixed_standards_test.cmake: C++98 and C++17 units sharing channels, against the install.
# SPDX-License-Identifier: MIT
#
# It is built with find_package(MMLib); the test checks that each unit was
# compiled with its own target's -std (MMLib::MMLib raises neither), runs it and
# compares the columns that each side wrote after the other widened them.
#   PREFIX        the installed package
#   PROJECT_DIR   the mixed-standards-test project
#   EXPECTED_DIR  the expected outputs
#   WORK_DIR      scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_package_options(package_options "${PREFIX}")

file(REMOVE_RECURSE "${WORK_DIR}")
set(binary "${WORK_DIR}/build")
mmlib_configure_and_build("${PROJECT_DIR}" "${binary}" ${package_options}
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
mmlib_expect_cached("${binary}" MMLib_DIR "${PREFIX}/lib/cmake/MMLib")

# The one -std option of each source's compile command.
file(READ "${binary}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(expected_cxx98_side "-std=c++98")
set(expected_cxx17_side "-std=c++17")
foreach(index RANGE ${last})
  string(JSON file GET "${commands}" ${index} file)
  string(JSON command GET "${commands}" ${index} command)
  get_filename_component(side "${file}" NAME_WE)
  string(REGEX MATCHALL "(^| )-std=[^ ]+" options "${command}")
  list(TRANSFORM options STRIP)
  if(NOT options STREQUAL expected_${side})
    message(FATAL_ERROR "${side}.cpp was compiled with '${options}', not "
      "'${expected_${side}}':\n${command}")
  endif()
  set(checked_${side} TRUE)
endforeach()
foreach(side cxx98_side cxx17_side)
  if(NOT checked_${side})
    message(FATAL_ERROR "no compile command for ${side}.cpp in ${binary}/compile_commands.json")
  endif()
endforeach()

mmlib_run_program(output "${binary}/mixed_standards")
mmlib_expect_text("mixed_standards" "${output}" "${EXPECTED_DIR}/mixed_standards.txt")
