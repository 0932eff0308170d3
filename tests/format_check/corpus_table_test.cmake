# corpus_table_test.cmake: the corpus's table test: the checker over the corpus's database.
# SPDX-License-Identifier: MIT
#
# The database is made with the compiler COMPILER. The checker must report every
# expected finding at its line and nothing else, and exit with the status each
# case calls for (0 nothing wrong, 1 a finding, 2 cannot run).
#   CHECKER       mmlib-format-check
#   COMPILER      the compiler the corpus's database is made for (g++, clang++)
#   GENERATOR     the generator to configure the corpus with
#   CORPUS_DIR    tests/format_check/corpus
#   INCLUDE_DIRS  the library's, its generated and the platform's headers, '|'-separated
#   WORK_DIR      scratch directory, emptied first
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/corpus_expectations.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/run_checker.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${CORPUS_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DMMLIB_INCLUDE_DIRS=${include_dirs}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the corpus with ${COMPILER} failed:\n${out}${err}")
endif()


set(units "${CORPUS_DIR}/calls_cxx98.cpp" "${CORPUS_DIR}/calls_cxx17.cpp"
  "${CORPUS_DIR}/idioms.cpp" "${CORPUS_DIR}/cxx20.cpp" "${CORPUS_DIR}/suppressions.cpp"
  "${CORPUS_DIR}/misreadings.cpp" "${CORPUS_DIR}/positions.cpp")
mmlib_read_expectations(EXPECT ${units})
if(EXPECT_COUNT LESS 30)
  message(FATAL_ERROR "only ${EXPECT_COUNT} expectations read from the corpus")
endif()
# Every finding of the corpus is expected at its column (the reader leaves
# the column optional for the compile tests, whose compilers place an error
# each its own way).
math(EXPR last "${EXPECT_COUNT} - 1")
foreach(i RANGE ${last})
  if(EXPECT_${i}_COLUMN STREQUAL "")
    message(FATAL_ERROR "${EXPECT_${i}_FILE}:${EXPECT_${i}_LINE}: an expectation without its "
      "column: ${EXPECT_${i}_TEXT}")
  endif()
endforeach()

# Every finding must be expected at its line and column, and every
# expectation met. Each finding is printed as compilers print one: its
# line, then the source line and a caret under its column, then its fix as
# a note at the same place, if it has one.
mmlib_run_checker(1 output errors -p "${WORK_DIR}" ${units})
string(REPLACE "\\" "<backslash>" output "${output}")
string(REPLACE ";" "<semicolon>" output "${output}")
string(REPLACE "\n" ";" findings "${output}")
foreach(unit IN LISTS units)
  get_filename_component(name "${unit}" NAME)
  mmlib_read_lines(source_${name} "${unit}")
endforeach()
set(unexpected "")
math(EXPR last "${EXPECT_COUNT} - 1")
set(awaiting "")  # what the next line must be: source, caret, or a diagnostic
foreach(finding IN LISTS findings)
  if(awaiting STREQUAL "source")
    math(EXPR index "${line} - 1")
    list(GET source_${file} ${index} written)
    if(NOT finding STREQUAL written)
      string(APPEND unexpected "  ${file}:${line}: not its source line: ${finding}\n")
    endif()
    set(awaiting "caret")
    continue()
  elseif(awaiting STREQUAL "caret")
    string(LENGTH "${finding}" caret_length)
    if(NOT finding MATCHES "^[ \t]*\\^$" OR NOT caret_length EQUAL column)
      string(APPEND unexpected "  ${file}:${line}: no caret under column ${column}: '${finding}'\n")
    endif()
    set(awaiting "")
    continue()
  endif()
  if(finding STREQUAL "")
    continue()
  endif()
  if(finding MATCHES "^(.+):([0-9]+):([0-9]+): note: (.+)$")
    get_filename_component(note_file "${CMAKE_MATCH_1}" NAME)
    if(NOT "${note_file}:${CMAKE_MATCH_2}:${CMAKE_MATCH_3}" STREQUAL "${file}:${line}:${column}")
      string(APPEND unexpected "  a note away from its finding (${file}:${line}:${column}): ${finding}\n")
    endif()
    continue()
  endif()
  if(NOT finding MATCHES "^(.+):([0-9]+):([0-9]+): (error|warning): (.+)$")
    string(APPEND unexpected "  not a diagnostic line: ${finding}\n")
    continue()
  endif()
  get_filename_component(file "${CMAKE_MATCH_1}" NAME)
  set(line "${CMAKE_MATCH_2}")
  set(column "${CMAKE_MATCH_3}")
  set(severity "${CMAKE_MATCH_4}")
  set(message "${CMAKE_MATCH_5}")
  set(awaiting "source")
  set(matched FALSE)
  foreach(i RANGE ${last})
    if(NOT EXPECT_${i}_MET AND EXPECT_${i}_FILE STREQUAL file AND EXPECT_${i}_LINE EQUAL line
       AND EXPECT_${i}_SEVERITY STREQUAL severity
       AND (EXPECT_${i}_COLUMN STREQUAL "" OR EXPECT_${i}_COLUMN EQUAL column))
      string(FIND "${message}" "${EXPECT_${i}_TEXT}" at)
      if(at GREATER -1)
        set(EXPECT_${i}_MET TRUE)
        set(matched TRUE)
        break()
      endif()
    endif()
  endforeach()
  if(NOT matched)
    string(APPEND unexpected "  unexpected: ${finding}\n")
  endif()
endforeach()
foreach(i RANGE ${last})
  if(NOT EXPECT_${i}_MET)
    string(APPEND unexpected "  missed: ${EXPECT_${i}_FILE}:${EXPECT_${i}_LINE}: "
      "${EXPECT_${i}_SEVERITY}: ${EXPECT_${i}_TEXT}\n")
  endif()
endforeach()
if(unexpected)
  string(REPLACE "<semicolon>" ";" unexpected "${unexpected}")
  message(FATAL_ERROR "the checker's findings differ from the corpus's expectations "
    "(database made with ${COMPILER}):\n${unexpected}")
endif()
list(LENGTH EXPECT_RIGHT right)
message(STATUS "${EXPECT_COUNT} expected findings reported at their lines, none on ${right} right calls")

# The output is the same with one job as with many, in the same order.
mmlib_run_checker(1 serial serial_errors -j 1 -p "${WORK_DIR}" ${units})
string(REPLACE "\\" "<backslash>" serial "${serial}")
string(REPLACE ";" "<semicolon>" serial "${serial}")
if(NOT serial STREQUAL output)
  message(FATAL_ERROR "-j 1 reports otherwise than the default jobs")
endif()

# The same findings, in the same order, when each unit is handed over with
# its command in clang-tidy's form (<file> -- <command>, run where the
# command runs), as a build's CXX_CLANG_TIDY runs the checker.
file(READ "${WORK_DIR}/compile_commands.json" database)
string(JSON entry_count LENGTH "${database}")
math(EXPR last_entry "${entry_count} - 1")
set(one_by_one "")
foreach(unit IN LISTS units)
  foreach(entry RANGE ${last_entry})
    string(JSON entry_file GET "${database}" ${entry} file)
    if(NOT entry_file STREQUAL unit)
      continue()
    endif()
    string(JSON entry_directory GET "${database}" ${entry} directory)
    string(JSON entry_command GET "${database}" ${entry} command)
    separate_arguments(entry_command UNIX_COMMAND "${entry_command}")
    execute_process(COMMAND "${CHECKER}" "${unit}" -- ${entry_command}
      WORKING_DIRECTORY "${entry_directory}"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status MATCHES "^[01]$")
      message(FATAL_ERROR "${unit} with its command after '--': exit status ${status}\n${out}${err}")
    endif()
    string(APPEND one_by_one "${out}")
  endforeach()
endforeach()
string(REPLACE "\\" "<backslash>" one_by_one "${one_by_one}")
string(REPLACE ";" "<semicolon>" one_by_one "${one_by_one}")
if(NOT one_by_one STREQUAL output)
  message(FATAL_ERROR "each unit with its command after '--' reports otherwise than the "
    "database:\n${one_by_one}")
endif()

# Right calls only: status 0, nothing printed.
mmlib_run_checker(0 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/right_calls.cpp")
if(NOT output STREQUAL "")
  message(FATAL_ERROR "findings in right_calls.cpp:\n${output}")
endif()

# A command that names no standard: parsed in its compiler's default mode
# (the unit asserts it), so its wrong call is reported, not a parse error.
mmlib_run_checker(1 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/default_standard.cpp")
if(NOT output MATCHES "default_standard\\.cpp:8:[0-9]+: error: argument 1 of '%s'")
  message(FATAL_ERROR "the unit without -std is not checked in its compiler's mode:\n${output}${errors}")
endif()

# A unit that does not parse: status 2, the tool and the file named, then
# clang's diagnostic.
mmlib_run_checker(2 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/does_not_parse.cpp")
if(NOT errors MATCHES "^mmlib-format-check: [^\n]*does_not_parse\\.cpp: cannot be parsed:\n"
   OR NOT errors MATCHES "does_not_parse\\.cpp:6:[0-9]+: error: expected ';'")
  message(FATAL_ERROR "no named failure with clang's diagnostic for does_not_parse.cpp:\n${errors}")
endif()

# No file named: every file of the database is checked, the findings of the
# units that parse are still reported, and the one that does not makes it 2.
mmlib_run_checker(2 output errors -p "${WORK_DIR}")
foreach(unit calls_cxx98.cpp calls_cxx17.cpp idioms.cpp cxx20.cpp)
  if(NOT output MATCHES "${unit}:[0-9]+:[0-9]+: error:")
    message(FATAL_ERROR "checking the whole database reported nothing in ${unit}:\n${output}")
  endif()
endforeach()

# Cannot run: no database, a file the database does not know, a bad option.
mmlib_run_checker(2 output errors -p "${WORK_DIR}/no-such-build" "${CORPUS_DIR}/right_calls.cpp")
if(NOT errors MATCHES "compile_commands\\.json")
  message(FATAL_ERROR "a missing database is not named:\n${errors}")
endif()
mmlib_run_checker(2 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/windows_formats.h")
mmlib_run_checker(2 output errors -p "${WORK_DIR}" --no-such-option)
mmlib_run_checker(2 output errors "${CORPUS_DIR}/right_calls.cpp")
# clang-tidy's form wrong: no command after '--', no file before it, a
# database as well, a tool to run after the check with no command to give it
# (the command itself is right: alone, it checks).
set(right_command "${COMPILER}")
foreach(directory IN LISTS include_dirs)
  list(APPEND right_command "-I${directory}")
endforeach()
list(APPEND right_command -c "${CORPUS_DIR}/right_calls.cpp")
mmlib_run_checker(0 output errors "${CORPUS_DIR}/right_calls.cpp" -- ${right_command})
mmlib_run_checker(2 output errors "${CORPUS_DIR}/right_calls.cpp" --)
mmlib_run_checker(2 output errors -- ${right_command})
mmlib_run_checker(2 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/right_calls.cpp"
  -- ${right_command})
mmlib_run_checker(2 output errors -p "${WORK_DIR}" --then-run=true "${CORPUS_DIR}/right_calls.cpp")
