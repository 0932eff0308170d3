# check_formats_function_test.cmake: mmlib_check_formats(<target> [BASELINE <file>]) on every target kind.
# SPDX-License-Identifier: MIT
#
# For each kind of target that compiles sources (static, shared, module and
# OBJECT libraries, executables): right calls build, a wrong call fails the
# build with the checker's finding and the checker's name, and a baseline
# that knows the wrong call lets it build; the source is checked as it
# compiles, and the target exports its compile commands though
# CMAKE_EXPORT_COMPILE_COMMANDS is off.
#   CHECKER  GENERATOR  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
#   CMAKE_DIR  the project's cmake/, for the function of this tree; or
#   PREFIX     the installed package, which finds its own checker
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
if(PREFIX)
  set(checker "${PREFIX}/bin/mmlib-format-check")
else()
  set(checker "${CHECKER}")
endif()

# build_consumer(<kind> <wrong> <baseline> <expected status> <output var>
#                [<definition>...]): the definitions pick more of the
# source's variants (SOURCE_DEFINITIONS).
function(build_consumer kind wrong baseline expected_status output_var)
  set(dir "${WORK_DIR}/${kind}-wrong-${wrong}")
  if(baseline)
    string(APPEND dir "-baseline")
  endif()
  set(definitions "${ARGN}")
  if(definitions)
    string(REPLACE ";" "-" variant "${definitions}")
    string(APPEND dir "-${variant}")
  endif()
  if(PREFIX)
    set(source_options "-DCMAKE_PREFIX_PATH=${PREFIX}")
  else()
    set(source_options "-DMMLIB_CMAKE_DIR=${CMAKE_DIR}" "-DMMLIB_INCLUDE_DIRS=${INCLUDE_DIRS}"
      "-DMMLIB_FORMAT_CHECK_EXECUTABLE=${CHECKER}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/check-formats-project"
      -B "${dir}" -G "${GENERATOR}" -DCMAKE_EXPORT_COMPILE_COMMANDS=OFF -DWRONG_CALL=${wrong}
      -DKIND=${kind} "-DBASELINE=${baseline}" "-DSOURCE_DEFINITIONS=${definitions}"
      ${source_options}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the ${kind} consumer failed:\n${out}${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${dir}" --verbose
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if((expected_status EQUAL 0 AND NOT rc EQUAL 0) OR (NOT expected_status EQUAL 0 AND rc EQUAL 0))
    message(FATAL_ERROR "building the ${kind} consumer with WRONG_CALL=${wrong} "
      "BASELINE=${baseline}: status ${rc}\n${out}${err}")
  endif()
  string(REPLACE "+" "\\+" checker_pattern "${checker}")
  if(NOT out MATCHES "__run_co_compile --tidy=\"?${checker_pattern}")
    message(FATAL_ERROR "the ${kind} consumer built without the check:\n${out}${err}")
  endif()
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

foreach(kind STATIC SHARED MODULE OBJECT EXECUTABLE)
  build_consumer(${kind} OFF "" 0 output)
  file(READ "${WORK_DIR}/${kind}-wrong-OFF/compile_commands.json" database)
  if(NOT database MATCHES "drive_messages\\.cpp")
    message(FATAL_ERROR "the checked ${kind} target's compile command is not exported:\n${database}")
  endif()
  build_consumer(${kind} ON "" 1 output)
  # The finding where compilers put it, and the tool that stopped the build.
  if(NOT output MATCHES "drive_messages\\.cpp:8:39: error: '%I64u'"
     OR NOT output MATCHES "mmlib-format-check: [0-9]+ errors?")
    message(FATAL_ERROR "the wrong call of the ${kind} consumer is not shown by the checker:\n${output}")
  endif()
endforeach()

# A baseline written over the wrong build lets it build; the right one too.
execute_process(COMMAND "${checker}" -p "${WORK_DIR}/STATIC-wrong-ON"
    "--write-baseline=${WORK_DIR}/known.baseline"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--write-baseline over the wrong consumer: status ${rc}\n${out}${err}")
endif()
foreach(kind STATIC OBJECT)
  build_consumer(${kind} ON "${WORK_DIR}/known.baseline" 0 output)
  if(NOT output MATCHES "--baseline=[^;\"]*known.baseline")
    message(FATAL_ERROR "the ${kind} consumer's baseline is not handed to its check:\n${output}")
  endif()
endforeach()

# A unit that g++ compiles and clang parses only in part builds, the
# checker's warning with clang's error in its log; one that does not compile
# fails the build through the compiler (g++'s own error), the check having
# warned and let it run.
build_consumer(STATIC OFF "" 0 output BEYOND_CLANG)
if(NOT output MATCHES "mmlib-format-check: warning: [^\n]*drive_messages\\.cpp: clang cannot parse all of it"
   OR NOT output MATCHES "drive_messages\\.cpp:[0-9]+:[0-9]+: error: [^\n]*noreturn")
  message(FATAL_ERROR "a unit that clang parses in part: no warning with clang's error:\n${output}")
endif()
build_consumer(STATIC OFF "" 1 output DOES_NOT_COMPILE)
if(NOT output MATCHES "mmlib-format-check: warning: [^\n]*drive_messages\\.cpp: clang cannot parse all of it"
   OR NOT output MATCHES "drive_messages\\.cpp:[0-9]+:[0-9]+: error: expected [^\n]+ before [^\n]+ token")
  message(FATAL_ERROR "a unit that does not compile: not failed by the compiler:\n${output}")
endif()
