# gate_format_check_test.cmake: the gate's C++20 compile-time format check (MMLibLogFormatCheck.h).
# SPDX-License-Identifier: MIT
#
# The cases source compiles cleanly under strict warnings as it stands, right
# calls of every overload and every macro, formats that are not literals
# included; and each of its CASEs fails to compile, first at its own line, as
# its expectation says (format_check_cases.cpp says how they read): the function
# that stops the compile and both its types, the argument's position and the
# note with its conversion, each compared whole, and with clang the column.
#   COMPILER_NAME  g++ or clang++, looked up on the PATH, or a compiler's path
#   COMPILER_FLAGS options it needs for the target (clang's --target), or empty
#   INCLUDE_DIRS   the library's and the platform's include directories, '|'-separated
#   CASES_SOURCE   tests/package/gate/format_check_cases.cpp
#   WORK_DIR       scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../format_check/corpus_expectations.cmake)
mmlib_find_tool(COMPILER ${COMPILER_NAME})

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
mmlib_include_flags(include_flags "${INCLUDE_DIRS}")
set(compile ${COMPILER} ${COMPILER_FLAGS} -std=c++20 ${include_flags} -fsyntax-only)
set(strict -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
execute_process(COMMAND ${COMPILER} --version OUTPUT_VARIABLE version ERROR_QUIET)
# The positions that the check's notes name as literals (kNamedPositions):
# only clang prints the value of one beyond.
set(named_positions 32)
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

# normalise_types(<var>): a type list as clang spells it, from either
# compiler ("long long int" and "const char *" as "long long", "const char*").
function(normalise_types var)
  set(text "${${var}}")
  string(REPLACE "std::__cxx11::" "std::" text "${text}")
  string(REGEX REPLACE "(long|short) int" "\\1" text "${text}")
  string(REPLACE "long unsigned" "unsigned long" text "${text}")
  string(REPLACE " *" "*" text "${text}")
  string(REGEX REPLACE " >" ">" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# what_stopped(<var> <diagnostics>): the check's error as the expectations
# write it: "<stop>[<Given, Expected>] [argument(<n>)] [<note>("<conversion>")]".
function(what_stopped var diagnostics)
  set(found "")
  if(is_clang)
    if(diagnostics MATCHES "non-constexpr function '([a-zA-Z_0-9]+)(<[^\n']*>)?' cannot be used")
      set(stop "${CMAKE_MATCH_1}")
      set(types "${CMAKE_MATCH_2}")
      normalise_types(types)
      set(found "${stop}${types}")
    endif()
    set(position_pattern "in call to 'argument\\(([0-9]+), ")
    set(note_pattern "in call to '(conversion|write_instead|perhaps)\\(&\"([^\"]*)\"\\[0\\]")
  else()
    if(diagnostics MATCHES
       "call to non-'constexpr' function 'void mmlib::format_error::([a-zA-Z_0-9]+)\\(\\)( \\[with Given = ([^;\n]*); Expected = ([^]\n]*)\\])?'")
      set(found "${CMAKE_MATCH_1}")
      if(NOT CMAKE_MATCH_2 STREQUAL "")
        set(types "<${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}>")
        normalise_types(types)
        string(APPEND found "${types}")
      endif()
    endif()
    set(position_pattern "expansion of 'mmlib::format_error::detail::argument\\(([0-9]+), ")
    # g++ prints a call as it is written: a position past the ones that the
    # check names as literals shows as the expression that holds it.
    if(diagnostics MATCHES "expansion of 'mmlib::format_error::detail::argument\\(\\(\\(std::size_t\\)f\\.")
      string(APPEND found " argument(past ${named_positions})")
    endif()
    set(note_pattern
        "expansion of 'mmlib::format_error::detail::(conversion|write_instead|perhaps)\\(\\(\\(const char\\*\\)\"([^\"]*)\"\\)")
  endif()
  if(diagnostics MATCHES "${position_pattern}")
    string(APPEND found " argument(${CMAKE_MATCH_1})")
  endif()
  if(diagnostics MATCHES "${note_pattern}")
    string(APPEND found " ${CMAKE_MATCH_1}(\"${CMAKE_MATCH_2}\")")
  endif()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# Each expectation's CASE: the nearest "#if CASE == N" or "#elif" above it.
mmlib_read_lines(lines "${CASES_SOURCE}")
set(number 0)
set(case "")
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^#(el)?if CASE == ([0-9]+)$")
    set(case ${CMAKE_MATCH_2})
  endif()
  set(case_at_${number} "${case}")
endforeach()

mmlib_read_expectations(expected "${CASES_SOURCE}")
if(expected_COUNT EQUAL 0)
  message(FATAL_ERROR "no expectations in ${CASES_SOURCE}")
endif()
math(EXPR last "${expected_COUNT} - 1")
foreach(i RANGE ${last})
  set(use_line ${expected_${i}_LINE})
  set(case "${case_at_${use_line}}")
  set(what "${COMPILER_NAME}: CASE ${case} (line ${use_line})")
  if(case STREQUAL "")
    message(FATAL_ERROR "${what}: an expectation outside a CASE")
  endif()
  message(STATUS "${what}, which must fail")
  execute_process(COMMAND ${compile} -DCASE=${case} "${CASES_SOURCE}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE diagnostics)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${what} compiled")
  endif()
  string(REPLACE "‘" "'" diagnostics "${diagnostics}")
  string(REPLACE "’" "'" diagnostics "${diagnostics}")
  # The first located line of the diagnostics is the caller's (in a
  # template, after the lines that say where it was instantiated).
  string(REGEX REPLACE "[^\n]*:[0-9]+:[0-9]+: +required from here\n" "" located "${diagnostics}")
  string(REGEX MATCH "[^\n]*:[0-9]+:[0-9]+: [^\n]*" first "${located}")
  if(NOT first MATCHES "format_check_cases\\.cpp:${use_line}:[0-9]+: ")
    message(FATAL_ERROR "${what}: the first located line is not the use's:\n${diagnostics}")
  endif()
  if(expected_${i}_KIND STREQUAL "gate-use")
    if(NOT diagnostics MATCHES "${expected_${i}_TEXT}")
      message(FATAL_ERROR "${what}: no '${expected_${i}_TEXT}' in:\n${diagnostics}")
    endif()
    continue()
  endif()
  # clang's error stands at the format; g++'s at the macro.
  if(is_clang AND NOT diagnostics MATCHES
     "format_check_cases\\.cpp:${use_line}:${expected_${i}_COLUMN}: error: call to consteval function")
    message(FATAL_ERROR "${what}: the check's error is not at column ${expected_${i}_COLUMN}:\n${diagnostics}")
  endif()
  what_stopped(found "${diagnostics}")
  set(expected_text "${expected_${i}_TEXT}")
  if(NOT is_clang AND expected_text MATCHES " argument\\(([0-9]+)\\)" AND
     CMAKE_MATCH_1 GREATER named_positions)
    string(REPLACE "${CMAKE_MATCH_0}" " argument(past ${named_positions})" expected_text
      "${expected_text}")
  endif()
  if(NOT found STREQUAL expected_text)
    message(FATAL_ERROR "${what}: expected\n  ${expected_text}\nfound\n  ${found}\nin:\n${diagnostics}")
  endif()
endforeach()
message(STATUS "${COMPILER_NAME}: the right calls compiled, the wrong ones failed as they must")
