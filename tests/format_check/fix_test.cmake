# fix_test.cmake: the certain fixes applied to a copy of the corpus, by --fix or by clang-apply-replacements.
# SPDX-License-Identifier: MIT
#
# Each line marked "// fix: <text>" gets that text and loses its finding,
# every other line stays as it was, and a second run changes nothing; the
# fixes are made either by the checker itself or from its YAML:
#   MODE     fix: --fix in place; export: --export-fixes, then
#            clang-apply-replacements
#   APPLY_REPLACEMENTS  clang-apply-replacements, for MODE export
#   COMPILER  MMLIB_LIBRARY  PLATFORM_LIBRARY
#            a C++ compiler, libMMLib and the stand-in platform: when given,
#            the unit of run-time formats is built and run as written and as
#            fixed, and must print the same text
#   PROGRAM_FLAGS  options that program needs to load the library (its
#            sanitizers), or empty
#   CHECKER  GENERATOR  CORPUS_DIR  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
# The whole of it runs three times on a fresh copy of the corpus: without
# the result cache, then with one of its own (WORK_DIR/cache) cold, then
# warm, when every fix comes from the cache and nothing is parsed again.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/corpus_expectations.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${CORPUS_DIR}/" DESTINATION "${WORK_DIR}/corpus")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
execute_process(COMMAND ${CMAKE_COMMAND} -S "${WORK_DIR}/corpus" -B "${WORK_DIR}/build"
    -G "${GENERATOR}" "-DMMLIB_INCLUDE_DIRS=${include_dirs}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the corpus copy failed:\n${out}${err}")
endif()

set(cache_dir "${WORK_DIR}/cache")
set(names ${MMLIB_CORPUS_TABLE_UNITS})
list(TRANSFORM names PREPEND "${WORK_DIR}/corpus/" OUTPUT_VARIABLE units)
list(LENGTH units unit_count)
mmlib_read_expectations(EXPECT ${units})
list(LENGTH EXPECT_FIXES fixes)
if(fixes LESS 5)
  message(FATAL_ERROR "only ${fixes} lines of the corpus are marked for --fix")
endif()

# run_fix(<output var> <fixed count var>): one run that fixes what it can.
function(run_fix output_var fixed_var)
  if(MODE STREQUAL "export")
    set(fixes_dir "${WORK_DIR}/fixes")
    file(REMOVE_RECURSE "${fixes_dir}")
    file(MAKE_DIRECTORY "${fixes_dir}")
    set(fix_option "--export-fixes=${fixes_dir}/corpus.yaml")
  else()
    set(fix_option --fix)
  endif()
  if(pass STREQUAL "without the cache")
    set(cache_options --no-cache)
  else()
    set(cache_options "--cache-dir=${cache_dir}" --verbose)
  endif()
  execute_process(COMMAND "${CHECKER}" ${fix_option} ${cache_options} -p "${WORK_DIR}/build" ${units}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The corpus keeps findings that the fixes leave alone.
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "mmlib-format-check ${fix_option}: exit status ${status}, not 1\n${out}${err}")
  endif()
  if(pass STREQUAL "from a warm cache" AND NOT err MATCHES "note: cache [^\n]*: ${unit_count} hits, 0 misses\n")
    message(FATAL_ERROR "${MODE} ${pass}: the units were parsed again:\n${err}")
  endif()
  if(MODE STREQUAL "export")
    file(READ "${fixes_dir}/corpus.yaml" yaml)
    string(REGEX MATCHALL "\n *ReplacementText: " marks "${yaml}")
    execute_process(COMMAND "${APPLY_REPLACEMENTS}" "${fixes_dir}"
      RESULT_VARIABLE status OUTPUT_VARIABLE applied ERROR_VARIABLE applied)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "clang-apply-replacements refused the fixes: ${applied}\n${yaml}")
    endif()
  else()
    string(REGEX MATCHALL "\\[fixed\\]" marks "${out}")
  endif()
  list(LENGTH marks fixed)
  set(${output_var} "${out}" PARENT_SCOPE)
  set(${fixed_var} ${fixed} PARENT_SCOPE)
endfunction()

# The fixed calls compile and print what the calls as written printed.
# run_formats(<output var> <unit>): the unit with fix_program_main.cpp.
function(run_formats output_var unit)
  get_filename_component(name "${unit}" NAME_WE)
  get_filename_component(directory "${unit}" DIRECTORY)
  set(program "${WORK_DIR}/${name}-${MODE}")
  string(MD5 tag "${directory}")
  string(APPEND program "-${tag}")
  set(includes)
  foreach(dir IN LISTS include_dirs)
    list(APPEND includes "-I${dir}")
  endforeach()
  get_filename_component(library_dir "${MMLIB_LIBRARY}" DIRECTORY)
  get_filename_component(platform_dir "${PLATFORM_LIBRARY}" DIRECTORY)
  execute_process(COMMAND "${COMPILER}" -std=c++17 ${PROGRAM_FLAGS} ${includes}
      "${CMAKE_CURRENT_LIST_DIR}/fix_program_main.cpp" "${unit}" "${MMLIB_LIBRARY}"
      "${PLATFORM_LIBRARY}" "-Wl,-rpath,${library_dir}:${platform_dir}" -o "${program}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${unit} does not compile:\n${out}${err}")
  endif()
  execute_process(COMMAND "${program}" RESULT_VARIABLE status OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} failed (${status}):\n${out}")
  endif()
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()
foreach(pass "without the cache" "into a cold cache" "from a warm cache")
  # The corpus as it was, at the same paths.
  file(COPY "${CORPUS_DIR}/" DESTINATION "${WORK_DIR}/corpus")
  run_fix(first fixed_count)
  # What the checker says of the fixes is the same with the cache.
  if(pass STREQUAL "without the cache")
    set(reference_first "${first}")
  elseif(NOT first STREQUAL reference_first)
    message(FATAL_ERROR "${MODE} ${pass} says otherwise than without it:\n${first}\n"
      "-- without the cache:\n${reference_first}")
  endif()
  if(NOT fixed_count EQUAL fixes)
    message(FATAL_ERROR "${MODE} ${pass}: ${fixed_count} conversions fixed, not the ${fixes} marked:\n${first}")
  endif()

  foreach(name IN LISTS names)
    mmlib_read_lines(before "${CORPUS_DIR}/${name}")
    mmlib_read_lines(after "${WORK_DIR}/corpus/${name}")
    list(LENGTH before count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET before ${i} old)
      list(GET after ${i} new)
      math(EXPR number "${i} + 1")
      if("${name}:${number}" IN_LIST EXPECT_FIXES)
        string(FIND "${new}" "${EXPECT_FIX_${name}_${number}}" at)
        if(at EQUAL -1 OR new STREQUAL old)
          message(FATAL_ERROR "${name}:${number} is not fixed to ${EXPECT_FIX_${name}_${number}}:\n${new}")
        endif()
      elseif(NOT new STREQUAL old)
        message(FATAL_ERROR "--fix changed ${name}:${number}, which it must leave alone:\n"
          "  was: ${old}\n  now: ${new}")
      endif()
    endforeach()
  endforeach()

  # Once: the other passes leave the same files, as the lines above show.
  if(pass STREQUAL "without the cache" AND COMPILER AND MMLIB_LIBRARY AND PLATFORM_LIBRARY)
    foreach(library "${MMLIB_LIBRARY}" "${PLATFORM_LIBRARY}")
      if(NOT EXISTS "${library}")
        message(FATAL_ERROR "${library} is not built: build MMLib and WenloLib with the checker")
      endif()
    endforeach()
    run_formats(as_written "${CORPUS_DIR}/formats_not_literal.cpp")
    run_formats(as_fixed "${WORK_DIR}/corpus/formats_not_literal.cpp")
    string(REGEX MATCHALL "\n" printed "\n${as_written}")
    list(LENGTH printed printed)
    if(NOT as_fixed STREQUAL as_written OR printed LESS 8)
      message(FATAL_ERROR "the fixed calls print otherwise than the calls as written:\n"
        "as written:\n${as_written}\nas fixed:\n${as_fixed}")
    endif()
  endif()

  # Fixed lines report nothing any more; a second run finds nothing to fix.
  run_fix(second fixed_count)
  if(pass STREQUAL "without the cache")
    set(reference_second "${second}")
  elseif(NOT second STREQUAL reference_second)
    message(FATAL_ERROR "${MODE} ${pass}, second run, says otherwise than without it:\n"
      "${second}\n-- without the cache:\n${reference_second}")
  endif()
  foreach(fix IN LISTS EXPECT_FIXES)
    if(second MATCHES "${fix}:[0-9]+: ")
      message(FATAL_ERROR "${fix} is still reported after --fix:\n${second}")
    endif()
  endforeach()
  if(NOT fixed_count EQUAL 0)
    message(FATAL_ERROR "a second ${MODE} run fixed ${fixed_count} conversions again:\n${second}")
  endif()
endforeach()
