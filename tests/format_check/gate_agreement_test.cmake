# gate_agreement_test.cmake: the gate's C++20 check and the checker agree on calls in templates.
# SPDX-License-Identifier: MIT
#
# corpus/templates.cpp compiled as C++20, where the gate checks its gated
# calls in each instantiation: the one gated call the checker reports (in
# Slot<long long>) stops the compile at its line, with the stop of a wrong
# type; without that instantiation the unit compiles (Slot<int> is right).
#   COMPILER      g++ or clang++
#   CORPUS_DIR    INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(includes)
foreach(dir IN LISTS include_dirs)
  list(APPEND includes "-I${dir}")
endforeach()
set(unit "${CORPUS_DIR}/templates.cpp")
set(compile "${COMPILER}" -std=c++20 -fsyntax-only ${includes})

execute_process(COMMAND ${compile} "${unit}" RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "templates\\.cpp:22:[0-9]+:"
   OR NOT out MATCHES "the_argument_does_not_match_its_conversion")
  message(FATAL_ERROR "the gate does not stop the wrong gated call of Slot<long long> at "
    "templates.cpp:22:\n${out}")
endif()

file(READ "${unit}" text)
string(REPLACE "  Slot<long long>().report(channel, 5LL);\n" "" right "${text}")
if(right STREQUAL text)
  message(FATAL_ERROR "no instantiation of Slot<long long> in ${unit}")
endif()
file(WRITE "${WORK_DIR}/templates.cpp" "${right}")
execute_process(COMMAND ${compile} "${WORK_DIR}/templates.cpp" RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the gate stops a unit whose gated calls are right in every "
    "instantiation:\n${out}")
endif()
