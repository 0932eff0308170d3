# databases_test.cmake: mmlib-format-check on compile databases as g++ builds write them.
# SPDX-License-Identifier: MIT
#
# Every option of meaning kept, those clang refuses dropped (named once under
# --verbose), response files read, and the cross compilers' commands parsed
# for their targets.
#   CHECKER       mmlib-format-check
#   GXX           g++
#   CROSS_GXX     '|'-separated "<compiler>=<byte order macro>" of the cross compilers found
#   CORPUS_DIR    tests/format_check/corpus
#   INCLUDE_DIRS  the library's, its generated and the platform's headers, '|'-separated
#   WORK_DIR      scratch directory, emptied first
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/corpus_expectations.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(units "${CORPUS_DIR}/databases")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(includes "")
foreach(dir IN LISTS include_dirs)
  string(APPEND includes ", \"-I${dir}\"")
endforeach()
# An option g++ knows and clang does not, in every entry: named once.
set(unknown "-fno-gnu-unique")

# A response file (quoted, relative to the entry's directory), -include, -U
# after -D, and options that change what types and texts are: meaning.cpp
# parses only if each is kept, and g++'s -std=c++23 is read as C++23.
# The response file holds an option clang does not know too: read by
# clang itself it would stop the parse.
set(unknown_in_file "-fext-numeric-literals")
file(WRITE "${WORK_DIR}/flags.rsp"
  "'-DMMLIB_PROBE_FROM_RESPONSE_FILE=7'\n-iquote \"${units}/quoted\" ${unknown_in_file}\n")
set(entries "{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/meaning.cpp\",
  \"arguments\": [\"${GXX}\", \"-std=c++23\"${includes}, \"@flags.rsp\",
    \"-include\", \"${units}/forced.h\", \"-DMMLIB_PROBE_UNDEFINED\", \"-UMMLIB_PROBE_UNDEFINED\",
    \"-funsigned-char\", \"-fshort-wchar\", \"${unknown}\", \"-MD\", \"-MF\", \"meaning.d\",
    \"-c\", \"${units}/meaning.cpp\", \"-o\", \"meaning.o\"]}")
set(files "${units}/meaning.cpp")

# A cross compiler's command, as "command" (CMake's form): its target and
# its own C++ library, or target.cpp stops the parse.
string(REPLACE "|" ";" cross "${CROSS_GXX}")
foreach(one IN LISTS cross)
  string(REPLACE "=" ";" one "${one}")
  list(GET one 0 compiler)
  list(GET one 1 order)
  string(REPLACE ", " " " flat_includes "${includes}")
  string(REPLACE "\"" "" flat_includes "${flat_includes}")
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/target.cpp\",
  \"command\": \"${compiler} -std=gnu++17${flat_includes} -DMMLIB_PROBE_BYTE_ORDER=${order} -mcpu=power8 ${unknown} -c ${units}/target.cpp -o target.o\"}")
  set(target_checked TRUE)
endforeach()
if(target_checked)
  list(APPEND files "${units}/target.cpp")
else()
  message(STATUS "no powerpc64 cross compiler: the cross command is not checked")
endif()
file(WRITE "${WORK_DIR}/compile_commands.json" "[\n${entries}\n]\n")

execute_process(COMMAND "${CHECKER}" -p "${WORK_DIR}" --verbose
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, not 1 (the wrong calls found):\n${out}${err}")
endif()
set(every_finding "${out}")

# Exactly the expected findings, each at its line and column.
mmlib_read_expectations(EXPECT ${files})
string(REPLACE ";" "<semicolon>" lines "${out}")
string(REPLACE "\n" ";" lines "${lines}")
set(reported_count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[^ ].*:[0-9]+:[0-9]+: (error|warning): ")
    math(EXPR reported_count "${reported_count} + 1")
  endif()
endforeach()
if(NOT reported_count EQUAL EXPECT_COUNT)
  message(FATAL_ERROR "${reported_count} findings, not ${EXPECT_COUNT}:\n${out}")
endif()
math(EXPR last "${EXPECT_COUNT} - 1")
foreach(i RANGE ${last})
  set(wanted "${EXPECT_${i}_FILE}:${EXPECT_${i}_LINE}:${EXPECT_${i}_COLUMN}: ${EXPECT_${i}_SEVERITY}: ${EXPECT_${i}_TEXT}")
  string(FIND "${out}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${wanted}\n${out}")
  endif()
endforeach()

# Each unknown option is named once, under --verbose only; nothing else is
# dropped (the options of meaning are all clang's).
string(REGEX MATCHALL "note: dropped '[^']*'" dropped "${err}")
list(SORT dropped)
if(NOT dropped STREQUAL "note: dropped '${unknown_in_file}';note: dropped '${unknown}'")
  message(FATAL_ERROR "dropped: '${dropped}', not ${unknown_in_file} and ${unknown} once each:\n${err}")
endif()
execute_process(COMMAND "${CHECKER}" -p "${WORK_DIR}" "${units}/meaning.cpp"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR err MATCHES "dropped")
  message(FATAL_ERROR "without --verbose: status ${status}, notes:\n${err}")
endif()
# Without the driver to ask (MMLIB_FORMAT_CHECK_CLANG names none that
# runs), clang's own "unknown argument" errors drop the same options on a
# second parse: the same findings, the options named.
execute_process(COMMAND ${CMAKE_COMMAND} -E env MMLIB_FORMAT_CHECK_CLANG=${WORK_DIR}/no-such-clang
    "${CHECKER}" -p "${WORK_DIR}" --verbose
  RESULT_VARIABLE status OUTPUT_VARIABLE again ERROR_VARIABLE err)
string(REGEX MATCHALL "note: dropped '[^']*', which clang refuses, on a second parse" dropped "${err}")
list(LENGTH dropped dropped_count)
if(NOT status EQUAL 1 OR NOT again STREQUAL every_finding OR NOT dropped_count EQUAL 2
   OR NOT err MATCHES "no-such-clang' cannot be run")
  message(FATAL_ERROR "without a driver: status ${status}, ${dropped_count} dropped:\n${again}${err}")
endif()
message(STATUS "${EXPECT_COUNT} findings at their columns; ${unknown} and ${unknown_in_file} dropped once each; cross targets: ${CROSS_GXX}")
