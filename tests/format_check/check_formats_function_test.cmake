# check_formats_function_test.cmake: mmlib_check_formats(<target>).
# SPDX-License-Identifier: MIT
#
# mmlib_check_formats(<target>): a target whose calls are right builds, one
# with a wrong call fails to build and shows the checker's finding; the
# target exports its compile commands though CMAKE_EXPORT_COMPILE_COMMANDS is
# off.
#   CHECKER  GENERATOR  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
#   CMAKE_DIR  the project's cmake/, for the function of this tree; or
#   PREFIX     the installed package, which finds its own checker
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")

function(build_consumer wrong expected_status output_var)
  set(dir "${WORK_DIR}/wrong-${wrong}")
  if(PREFIX)
    set(source_options "-DCMAKE_PREFIX_PATH=${PREFIX}")
  else()
    set(source_options "-DMMLIB_CMAKE_DIR=${CMAKE_DIR}" "-DMMLIB_INCLUDE_DIRS=${INCLUDE_DIRS}"
      "-DMMLIB_FORMAT_CHECK_EXECUTABLE=${CHECKER}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/check-formats-project"
      -B "${dir}" -G "${GENERATOR}" -DCMAKE_EXPORT_COMPILE_COMMANDS=OFF -DWRONG_CALL=${wrong}
      ${source_options}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the consumer failed:\n${out}${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${dir}" --verbose
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if((expected_status EQUAL 0 AND NOT rc EQUAL 0) OR (NOT expected_status EQUAL 0 AND rc EQUAL 0))
    message(FATAL_ERROR "building the consumer with WRONG_CALL=${wrong}: status ${rc}\n${out}${err}")
  endif()
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

build_consumer(OFF 0 output)
if(PREFIX)
  set(checker "${PREFIX}/bin/mmlib-format-check")
else()
  set(checker "${CHECKER}")
endif()
if(NOT output MATCHES "${checker} -p ")
  message(FATAL_ERROR "the right consumer built without the check:\n${output}")
endif()
file(READ "${WORK_DIR}/wrong-OFF/compile_commands.json" database)
if(NOT database MATCHES "drive_messages\\.cpp")
  message(FATAL_ERROR "the checked target's compile command is not exported:\n${database}")
endif()
build_consumer(ON 1 output)
if(NOT output MATCHES "drive_messages\\.cpp:8:39: error: '%I64u'")
  message(FATAL_ERROR "the wrong call's finding is not shown:\n${output}")
endif()
