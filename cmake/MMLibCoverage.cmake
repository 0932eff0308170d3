# MMLibCoverage.cmake: line and branch coverage of the code this project ships or ships for tests.
# SPDX-License-Identifier: MIT
#
# That is libMMLib (src/), the stand-in platform (platform/src/) and the test
# kit (testing/src/). Instrumented per target, like the warnings and sanitizers:
# those libraries, and the test and fuzz programs, some of which include the
# library's private helpers; the report counts only the three directories.
#
#   MMLIB_COVERAGE  build those libraries with gcc's --coverage and add the
#                   targets coverage_reset (forget the counts of earlier runs)
#                   and coverage_report (gcovr: HTML under
#                   <build>/coverage/, the per-file tables and a summary on
#                   the console). The `coverage` workflow runs them around the
#                   tests.
option(MMLIB_COVERAGE "Build the libraries with coverage instrumentation (gcc, gcovr)." OFF)

function(mmlib_enable_coverage target)
  if(NOT MMLIB_COVERAGE)
    return()
  endif()
  # Atomic counters: channels log from many threads at once in the tests, and
  # plain increments would lose counts, or wrap them below zero.
  target_compile_options(${target} PRIVATE --coverage -fprofile-update=atomic)
  target_link_options(${target} PRIVATE --coverage)
endfunction()

if(NOT MMLIB_COVERAGE)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "MMLIB_COVERAGE needs g++ and its gcov (the coverage preset)")
endif()

# gcov must be the compiler's own version to read its notes.
string(REGEX MATCH "^[0-9]+" _mmlib_gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
find_program(MMLIB_GCOV NAMES gcov-${_mmlib_gcc_major} gcov REQUIRED)
find_program(MMLIB_GCOVR gcovr REQUIRED)

# Every count file of the build tree, so that a report shows one run.
add_custom_target(coverage_reset
  COMMAND find ${PROJECT_BINARY_DIR} -name "*.gcda" -delete
  COMMENT "Forgetting the coverage counts of earlier runs"
  VERBATIM)

# Branches that only an exception takes (every call that may throw has one)
# are left out: they would drown the decisions of the code itself.
set(_mmlib_gcovr ${MMLIB_GCOVR}
  --root ${PROJECT_SOURCE_DIR}
  --object-directory ${PROJECT_BINARY_DIR}
  --gcov-executable ${MMLIB_GCOV}
  --filter ${PROJECT_SOURCE_DIR}/src/
  --filter ${PROJECT_SOURCE_DIR}/platform/src/
  --filter ${PROJECT_SOURCE_DIR}/testing/src/
  --exclude-throw-branches
  # Only this build tree's counts, not those of other builds of the sources.
  ${PROJECT_BINARY_DIR})
set(_mmlib_coverage_dir ${PROJECT_BINARY_DIR}/coverage)
add_custom_target(coverage_report
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_mmlib_coverage_dir}
  COMMAND ${_mmlib_gcovr} --json ${_mmlib_coverage_dir}/coverage.json
  COMMAND ${MMLIB_GCOVR} --root ${PROJECT_SOURCE_DIR}
    --add-tracefile ${_mmlib_coverage_dir}/coverage.json
    --html-details ${_mmlib_coverage_dir}/index.html --txt
  COMMAND ${MMLIB_GCOVR} --root ${PROJECT_SOURCE_DIR}
    --add-tracefile ${_mmlib_coverage_dir}/coverage.json --txt --branches --print-summary
  COMMAND ${CMAKE_COMMAND} -E echo "HTML report: ${_mmlib_coverage_dir}/index.html"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Coverage of src/, platform/src/ and testing/src/ (gcovr)"
  VERBATIM)
