# corpus_table_test.cmake: the corpus's table test: the checker over the corpus's database.
# SPDX-License-Identifier: MIT
#
# The database is made with the compiler COMPILER. The checker must report every
# expected finding at its line and nothing else, close with the count of its
# errors and of its warnings, and exit with the status each case calls for (0
# no error, warnings or not; 1 an error; 2 cannot run, a file written short
# included).
#   CHECKER       mmlib-format-check
#   COMPILER      the compiler the corpus's database is made for (g++, clang++)
#   GENERATOR     the generator to configure the corpus with
#   CORPUS_DIR    tests/format_check/corpus
#   INCLUDE_DIRS  the library's, its generated and the platform's headers, '|'-separated
#   WORK_DIR      scratch directory, emptied first
#   LIBCLANG_VERSION  the major version of the libclang the checker is built on
# Every run is made without the result cache, then with one of its own
# (WORK_DIR/cache), cold and warm, and must answer the same (run_checker.cmake).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/corpus_expectations.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/run_checker.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(CACHE_DIR "${WORK_DIR}/cache")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${CORPUS_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${COMPILER} "-DMMLIB_INCLUDE_DIRS=${include_dirs}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the corpus with ${COMPILER} failed:\n${out}${err}")
endif()


list(TRANSFORM MMLIB_CORPUS_TABLE_UNITS PREPEND "${CORPUS_DIR}/" OUTPUT_VARIABLE units)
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
# line, then the source line and a caret under its column, then the fix its
# message ends with ("; write '%llu'", "; perhaps '%zu'") as a note at the
# same place, and no note where it has none; a finding of a format named
# through a constant then has a note where the format is defined, with its
# own source line and caret, under the conversion's '%'.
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
set(awaiting "")  # what the next line must be: source, caret, note, or a diagnostic
set(error_count 0)
set(warning_count 0)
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
    elseif(defined_here)
      math(EXPR at "${column} - 1")
      string(SUBSTRING "${written}" ${at} 1 under)
      # A conversion's problem at its '%'; a NUL, which has no conversion,
      # at the literal's opening quote.
      set(expected_under "%")
      if(message MATCHES "holds a NUL")
        set(expected_under "\"")
      endif()
      if(NOT under STREQUAL expected_under)
        string(APPEND unexpected "  ${file}:${line}:${column}: the format's definition noted at '${under}'\n")
      endif()
    endif()
    set(awaiting "")
    if(NOT note STREQUAL "" AND NOT defined_here)
      set(awaiting "note")
    endif()
    continue()
  elseif(awaiting STREQUAL "note")
    set(awaiting "")
    if(NOT finding MATCHES "^(.+):([0-9]+):([0-9]+): note: (.+)$")
      string(APPEND unexpected "  ${file}:${line}:${column}: no note '${note}' after the finding\n")
    else()
      get_filename_component(note_file "${CMAKE_MATCH_1}" NAME)
      if(NOT "${note_file}:${CMAKE_MATCH_2}:${CMAKE_MATCH_3}" STREQUAL "${file}:${line}:${column}")
        string(APPEND unexpected "  a note away from its finding (${file}:${line}:${column}): ${finding}\n")
      elseif(NOT CMAKE_MATCH_4 STREQUAL note)
        string(APPEND unexpected "  ${file}:${line}:${column}: the note is not '${note}': ${finding}\n")
      endif()
      continue()
    endif()
  endif()
  if(finding STREQUAL "")
    continue()
  endif()
  set(defined_here FALSE)
  if(finding MATCHES "^(.+):([0-9]+):([0-9]+): note: the format is defined here$")
    get_filename_component(file "${CMAKE_MATCH_1}" NAME)
    set(line "${CMAKE_MATCH_2}")
    set(column "${CMAKE_MATCH_3}")
    set(defined_here TRUE)
    set(awaiting "source")
    continue()
  endif()
  # A call checked in a template's instantiation: the note naming it stands
  # at its finding.
  if(finding MATCHES "^(.+):([0-9]+):([0-9]+): note: in the instantiation '.+'$")
    get_filename_component(note_file "${CMAKE_MATCH_1}" NAME)
    if(NOT "${note_file}:${CMAKE_MATCH_2}:${CMAKE_MATCH_3}" STREQUAL "${file}:${line}:${column}")
      string(APPEND unexpected "  a note away from its finding (${file}:${line}:${column}): ${finding}\n")
    endif()
    continue()
  endif()
  if(finding MATCHES "^(.+):([0-9]+):([0-9]+): note: (.+)$")
    string(APPEND unexpected "  a note of a finding that offers no fix: ${finding}\n")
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
  if(severity STREQUAL "error")
    math(EXPR error_count "${error_count} + 1")
  else()
    math(EXPR warning_count "${warning_count} + 1")
  endif()
  set(note "")
  if(message MATCHES "<semicolon> write '(.+)'$")
    set(note "write '${CMAKE_MATCH_1}' instead")
  elseif(message MATCHES "<semicolon> perhaps '(.+)'$")
    set(note "perhaps '${CMAKE_MATCH_1}', if that is what the argument is")
  elseif(message MATCHES "<semicolon> write '(.+)' before it$")
    set(note "write '${CMAKE_MATCH_1}' before the format: its text is then printed as it stands")
  endif()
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

# mmlib_expect_summary(<errors> <warnings> <standard error>): the run's
# closing line counts its errors and its warnings, each under its own name.
function(mmlib_expect_summary errors warnings text)
  set(summary "mmlib-format-check: ${errors} error")
  if(NOT errors EQUAL 1)
    string(APPEND summary "s")
  endif()
  string(APPEND summary " and ${warnings} warning")
  if(NOT warnings EQUAL 1)
    string(APPEND summary "s")
  endif()
  string(APPEND summary " in message formats")
  string(FIND "${text}" "${summary}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no closing line '${summary}' after ${errors} errors and ${warnings} "
      "warnings:\n${text}")
  endif()
endfunction()
mmlib_expect_summary(${error_count} ${warning_count} "${errors}")

# A call in a template is reported for each instantiation that makes it
# wrong, with a note naming that instantiation; a call that does not depend
# on the template once, with none.
foreach(note "15:37: note: in the instantiation 'show\\(MMDebug &, int\\)'"
    "15:37: note: in the instantiation 'show\\(MMDebug &, double\\)'"
    "22:58: note: in the instantiation 'Slot<long long>::report\\(MMDebug &, long long\\)'"
    "28:38: note: in the instantiation 'many\\(MMDebug &, int, double\\)'")
  if(NOT output MATCHES "templates\\.cpp:${note}")
    message(FATAL_ERROR "no note 'templates.cpp:${note}':\n${output}")
  endif()
endforeach()
if(output MATCHES "templates\\.cpp:16:[0-9]+: note: in the instantiation")
  message(FATAL_ERROR "the call that does not depend on its template names an instantiation:\n${output}")
endif()

# A format that is not a literal, with arguments after it, is reported
# only on request: a warning at the format, whose note sends the reader to
# the gate's check at run time; the lone ones stay errors.
mmlib_run_checker(1 asked_output asked_errors --non-literal -p "${WORK_DIR}" "${CORPUS_DIR}/formats_not_literal.cpp")
set(asked 0)
foreach(right IN LISTS EXPECT_RIGHT)
  if(NOT right MATCHES "^formats_not_literal\\.cpp:([0-9]+):on-request$")
    continue()
  endif()
  set(asked_line ${CMAKE_MATCH_1})
  set(at "formats_not_literal\\.cpp:${asked_line}:[0-9]+: ")
  if(NOT asked_output MATCHES "${at}warning: the format is not a string literal, so its arguments are not checked"
     OR NOT asked_output MATCHES "${at}note: a call through MMLIB_LOG [^\n]* at run time")
    message(FATAL_ERROR "--non-literal does not warn on line ${asked_line}:\n${asked_output}")
  endif()
  math(EXPR asked "${asked} + 1")
endforeach()
string(REGEX MATCHALL ":[0-9]+:[0-9]+: error: the format is not a string literal" lone "${asked_output}")
list(LENGTH lone lone)
if(asked LESS 2 OR NOT lone EQUAL 9)
  message(FATAL_ERROR "--non-literal: ${asked} calls asked for and ${lone} lone formats:\n${asked_output}")
endif()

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
    # The warning of a unit that clang parses in part comes first, on
    # standard output, where a build shows it; the findings follow as the
    # database's run reports them.
    if(unit MATCHES "beyond_clang\\.cpp$")
      set(beyond_clang_said "mmlib-format-check: warning: ${unit}: clang cannot parse all of it[^\n]*\n${unit}:8:[0-9]+: error: [^\n]*\n")
      if(NOT out MATCHES "^${beyond_clang_said}" OR err MATCHES "cannot parse")
        message(FATAL_ERROR "${unit} with its command after '--': its warning is not on standard "
          "output, before its findings:\n-- standard output:\n${out}-- standard error:\n${err}")
      endif()
      string(REGEX REPLACE "^${beyond_clang_said}" "" out "${out}")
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

# Warnings only: each is printed, and the status is still 0.
mmlib_run_checker(0 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/warnings_only.cpp")
string(REGEX MATCHALL "warnings_only\\.cpp:[0-9]+:[0-9]+: warning: " warned "${output}")
list(LENGTH warned warned)
if(warned EQUAL 0 OR output MATCHES ": error: ")
  message(FATAL_ERROR "warnings_only.cpp is not reported as warnings alone:\n${output}")
endif()
mmlib_expect_summary(0 ${warned} "${errors}")

# A command that names no standard: parsed in its compiler's default mode
# (the unit asserts it), so its wrong call is reported, not a parse error.
mmlib_run_checker(1 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/default_standard.cpp")
if(NOT output MATCHES "default_standard\\.cpp:8:[0-9]+: error: argument 1 of '%s'")
  message(FATAL_ERROR "the unit without -std is not checked in its compiler's mode:\n${output}${errors}")
endif()

# A unit that clang cannot parse all of, which g++ compiles: a warning that
# names the unit, then clang's own error at its place; its wrong call, which
# clang reads, is reported all the same (the table above), and nothing stops
# the run. --parse-errors=error makes it an error of the run (status 2), its
# calls still reported.
mmlib_run_checker(1 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/beyond_clang.cpp")
set(beyond_warning "mmlib-format-check: warning: [^\n]*beyond_clang\\.cpp: clang cannot parse all of it; the calls it could read were checked:\n[^\n]*beyond_clang\\.cpp:8:[0-9]+: error: ")
if(NOT errors MATCHES "${beyond_warning}"
   OR NOT output MATCHES "beyond_clang\\.cpp:12:53: error: argument 2 of '%d'")
  message(FATAL_ERROR "beyond_clang.cpp: no warning with clang's error, or its wrong call not "
    "reported:\n${output}${errors}")
endif()
mmlib_run_checker(2 strict_output errors --parse-errors=error -p "${WORK_DIR}"
  "${CORPUS_DIR}/beyond_clang.cpp")
if(NOT errors MATCHES "^mmlib-format-check: error: [^\n]*beyond_clang\\.cpp: cannot be parsed[^\n]*:\n[^\n]*beyond_clang\\.cpp:8:[0-9]+: error: "
   OR NOT strict_output STREQUAL output)
  message(FATAL_ERROR "--parse-errors=error: no named failure with clang's error, or other "
    "findings:\n${strict_output}${errors}")
endif()
mmlib_run_checker(2 output errors --parse-errors=never -p "${WORK_DIR}" "${CORPUS_DIR}/right_calls.cpp")

# A unit that does not compile at all: warned of the same way, with clang's
# diagnostic (the build's compiler is what fails it).
mmlib_run_checker(0 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/does_not_parse.cpp")
if(NOT errors MATCHES "^mmlib-format-check: warning: [^\n]*does_not_parse\\.cpp: clang cannot parse all of it"
   OR NOT errors MATCHES "does_not_parse\\.cpp:6:[0-9]+: error: expected ';'")
  message(FATAL_ERROR "no named warning with clang's diagnostic for does_not_parse.cpp:\n${errors}")
endif()

# C++20 of the standard library that clang 14 cannot parse with g++ 12's
# headers: read whole by clang 16, its wrong call found and no warning; clang
# 14 warns of the unit and still runs to its end.
if(LIBCLANG_VERSION GREATER_EQUAL 16)
  mmlib_run_checker(1 output errors -p "${WORK_DIR}" "${CORPUS_DIR}/cxx20_library.cpp")
  if(NOT output MATCHES "cxx20_library\\.cpp:15:[0-9]+: error: argument 2 of '%s'"
     OR errors MATCHES "cannot parse")
    message(FATAL_ERROR "cxx20_library.cpp is not read whole by libclang ${LIBCLANG_VERSION}:\n"
      "${output}${errors}")
  endif()
else()
  execute_process(COMMAND "${CHECKER}" --no-cache -p "${WORK_DIR}" "${CORPUS_DIR}/cxx20_library.cpp"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status MATCHES "^[01]$" OR NOT errors MATCHES "cxx20_library\\.cpp: clang cannot parse all of it")
    message(FATAL_ERROR "cxx20_library.cpp with libclang ${LIBCLANG_VERSION}: status ${status}, "
      "not a warning:\n${output}${errors}")
  endif()
endif()

# No file named: every file of the database is checked, the findings of the
# units that parse in part too, and the run ends with the errors' status.
mmlib_run_checker(1 output errors -p "${WORK_DIR}")
foreach(unit calls_cxx98.cpp calls_cxx17.cpp idioms.cpp cxx20.cpp beyond_clang.cpp)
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
if(NOT errors MATCHES "error: no compile command for [^\n]*windows_formats\\.h")
  message(FATAL_ERROR "a file the database does not know is not named:\n${errors}")
endif()
mmlib_run_checker(2 output errors -p "${WORK_DIR}" --no-such-option)
mmlib_run_checker(2 output errors "${CORPUS_DIR}/right_calls.cpp")

# A file written short is an error, not a success with a file cut off: the
# device that is always full fails each write when it is flushed at the end.
if(EXISTS /dev/full)
  foreach(option "--export-fixes=/dev/full" "--write-baseline=/dev/full")
    mmlib_run_checker(2 output errors ${option} -p "${WORK_DIR}" "${CORPUS_DIR}/right_calls.cpp")
    if(NOT errors MATCHES "error: cannot write [^\n]*/dev/full")
      message(FATAL_ERROR "${option}: the failed write is not named:\n${errors}")
    endif()
  endforeach()
  # So is the report itself, as text or SARIF, when standard output fails.
  foreach(format text sarif)
    execute_process(COMMAND "${CHECKER}" --format=${format} -p "${WORK_DIR}"
        "${CORPUS_DIR}/positions.cpp"
      OUTPUT_FILE /dev/full RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 2 OR NOT errors MATCHES "error: cannot write the findings to standard output")
      message(FATAL_ERROR "--format=${format} into a full device: exit status ${status}, not 2 "
        "with the failed write named:\n${errors}")
    endif()
  endforeach()
else()
  message(STATUS "no /dev/full: a failed write of the report, --export-fixes and --write-baseline "
    "is not tested")
endif()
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
