# gate_format_check_test.cmake: the gate's C++20 compile-time format check.
# SPDX-License-Identifier: MIT
#
# The gate's C++20 compile-time format check (MMLibLogFormatCheck.h): the
# cases source compiles cleanly under strict warnings as it stands, right
# calls of every overload and every macro, formats that are not literals
# included; and each of its CASEs fails to compile, first at its own line,
# with the diagnostics that its "expect:" comment names: what stops the
# compile, the argument's position, the conversion, and both types.
#   COMPILER_NAME  g++ or clang++, looked up on the PATH, or a compiler's path
#   COMPILER_FLAGS options it needs for the target (clang's --target), or empty
#   INCLUDE_DIRS   the library's and the platform's include directories, '|'-separated
#   CASES_SOURCE   tests/package/gate/format_check_cases.cpp
#   WORK_DIR       scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(COMPILER ${COMPILER_NAME})

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
mmlib_include_flags(include_flags "${INCLUDE_DIRS}")
set(compile ${COMPILER} ${COMPILER_FLAGS} -std=c++20 ${include_flags} -fsyntax-only)
set(strict -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
execute_process(COMMAND ${COMPILER} --version OUTPUT_VARIABLE version ERROR_QUIET)
set(is_clang OFF)
if(version MATCHES "clang")
  set(is_clang ON)
endif()

mmlib_run("${COMPILER_NAME} -std=c++20 on the right calls" ERROR diagnostics
  COMMAND ${compile} ${strict} "${CASES_SOURCE}")
if(NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "the right calls drew diagnostics:\n${diagnostics}")
endif()
# Without the check the wrong calls compile: what fails below is the check.
mmlib_run("${COMPILER_NAME} -std=c++20 -DMMLIB_LOG_NO_FORMAT_CHECK on a wrong call"
  COMMAND ${compile} -DMMLIB_LOG_NO_FORMAT_CHECK -DCASE=2 "${CASES_SOURCE}")

file(STRINGS "${CASES_SOURCE}" lines)
set(number 0)
set(count 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(NOT line MATCHES "^#(el)?if CASE == ([0-9]+) +// expect: (.*)$")
    continue()
  endif()
  set(case ${CMAKE_MATCH_2})
  string(REPLACE "|" ";" fields "${CMAKE_MATCH_3}")
  list(TRANSFORM fields STRIP)
  list(GET fields 0 stop)
  list(GET fields 1 position)
  list(GET fields 2 conversion)
  list(GET fields 3 given)
  list(GET fields 4 expected)
  math(EXPR use_line "${number} + 1")

  set(what "${COMPILER_NAME}: CASE ${case} (line ${use_line})")
  message(STATUS "${what}, which must fail")
  execute_process(COMMAND ${compile} -DCASE=${case} "${CASES_SOURCE}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE diagnostics)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${what} compiled")
  endif()
  # The first located line of the diagnostics is the caller's (in a
  # template, after the lines that say where it was instantiated).
  string(REGEX REPLACE "[^\n]*:[0-9]+:[0-9]+: +required from here\n" "" located "${diagnostics}")
  string(REGEX MATCH "[^\n]*:[0-9]+:[0-9]+: [^\n]*" first "${located}")
  if(NOT first MATCHES "format_check_cases\\.cpp:${use_line}:[0-9]+: ")
    message(FATAL_ERROR "${what}: the first located line is not the use's:\n${diagnostics}")
  endif()
  set(expectations)
  if(NOT stop STREQUAL "")
    if(is_clang)
      list(APPEND expectations "non-constexpr function '${stop}[<']")
    else()
      list(APPEND expectations "call to non-[^ ]*constexpr[^ ]* function [^ ]*void mmlib::format_error::${stop}\\(\\)")
    endif()
  endif()
  if(NOT position STREQUAL "")
    list(APPEND expectations "argument\\(${position}, ")
  endif()
  if(NOT conversion STREQUAL "")
    list(APPEND expectations "(conversion|write_instead|perhaps)\\([^\n]*\"${conversion}\"")
  endif()
  if(NOT given STREQUAL "" OR NOT expected STREQUAL "")
    if(is_clang)
      set(types "${given}")
      if(NOT given STREQUAL "" AND NOT expected STREQUAL "")
        string(APPEND types ", ")
      endif()
      list(APPEND expectations "${stop}<${types}${expected}>'")
    else()
      set(types "")
      if(NOT given STREQUAL "")
        set(types "Given = ${given}")
      endif()
      if(NOT expected STREQUAL "")
        if(NOT types STREQUAL "")
          string(APPEND types "; ")
        endif()
        string(APPEND types "Expected = ${expected}")
      endif()
      list(APPEND expectations "\\[with ${types}\\]")
    endif()
  endif()
  foreach(expectation IN LISTS expectations)
    if(NOT diagnostics MATCHES "${expectation}")
      message(FATAL_ERROR "${what}: no '${expectation}' in:\n${diagnostics}")
    endif()
  endforeach()
  math(EXPR count "${count} + 1")
endforeach()
if(count LESS 20)
  message(FATAL_ERROR "only ${count} cases found in ${CASES_SOURCE}")
endif()
message(STATUS "${COMPILER_NAME}: the right calls compiled, ${count} wrong ones failed as they must")
