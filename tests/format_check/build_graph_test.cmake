# build_graph_test.cmake: mmlib_check_formats() checks each source as it compiles, and again exactly when it must.
# SPDX-License-Identifier: MIT
#
# On build-graph-project/ (a copy, which the test edits), with one generator:
# every source is checked, those added after the call and behind a generator
# expression too, and one whose target precompiles its headers; a second
# build does nothing; a header's edit checks its two
# includers and no other source; a wrong call fails the build at its file
# and line, in a header and in each kind of source, and keeps failing until
# mended; a baseline leaves out its known finding in its own source only; an
# edit of the baseline, or another checker, checks every source again; a
# CXX_CLANG_TIDY of the target's own, set before or after the call, still runs
# on every source, beside the check.
#   CHECKER  GENERATOR  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
#   CMAKE_DIR  the project's cmake/
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
set(tree "${WORK_DIR}/tree")
set(build "${WORK_DIR}/build")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/build-graph-project/" DESTINATION "${tree}")
# A copy of the checker, which the test changes.
file(COPY "${CHECKER}" DESTINATION "${WORK_DIR}/bin")
get_filename_component(checker_name "${CHECKER}" NAME)
set(checker "${WORK_DIR}/bin/${checker_name}")
set(all_sources alone.cpp first.cpp late.cpp linux_only.cpp second.cpp with_pch.cpp)
# What a build of everything checks: the sources, and the precompiled
# headers as CMake compiles them (a source of its own, which CMake checks too).
set(all_checked ${all_sources} cmake_pch.hxx.cxx)
list(SORT all_checked)
# The sources of the target that the baseline is given to.
set(baselined alone.cpp first.cpp late.cpp linux_only.cpp second.cpp)

function(configure baseline)
  execute_process(COMMAND ${CMAKE_COMMAND} -S "${tree}" -B "${build}" -G "${GENERATOR}"
      -DCMAKE_EXPORT_COMPILE_COMMANDS=OFF "-DBASELINE=${baseline}" ${ARGN}
      "-DMMLIB_CMAKE_DIR=${CMAKE_DIR}" "-DMMLIB_INCLUDE_DIRS=${INCLUDE_DIRS}"
      "-DMMLIB_FORMAT_CHECK_EXECUTABLE=${checker}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the consumer failed:\n${out}${err}")
  endif()
endfunction()

# build(<pass|fail> <what> <checked sources...>): builds; the status is as
# said and the sources checked are exactly those named (NONE: none). The
# output is left in build_output.
function(build expected what)
  set(expected_checked ${ARGN})
  list(REMOVE_ITEM expected_checked NONE)
  # Going on after a failure, so that every source due is checked whatever
  # the order of the jobs.
  if(GENERATOR MATCHES "Ninja")
    set(keep_going -k 0)
  else()
    set(keep_going -k)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" --verbose -- ${keep_going}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(output "${out}${err}")
  if((expected STREQUAL "pass" AND NOT rc EQUAL 0) OR (expected STREQUAL "fail" AND rc EQUAL 0))
    message(FATAL_ERROR "${what}: the build should ${expected}, status ${rc}:\n${output}")
  endif()
  # CMake's own option of the checked compiles (__run_co_compile).
  string(REGEX MATCHALL " --source=[^ \n]+" runs "${output}")
  set(checked)
  foreach(run IN LISTS runs)
    string(REPLACE " --source=" "" source "${run}")
    get_filename_component(source "${source}" NAME)
    list(APPEND checked "${source}")
  endforeach()
  list(SORT checked)
  list(REMOVE_DUPLICATES checked)  # Ninja names a failed command twice
  if(NOT "${checked}" STREQUAL "${expected_checked}")
    message(FATAL_ERROR "${what}: checked '${checked}', not '${expected_checked}':\n${output}")
  endif()
  set(build_output "${output}" PARENT_SCOPE)
endfunction()

# edit(<file> <from> <to>): replaces text in a source of the tree, after a
# pause that gives the file a later time than the objects just built.
function(edit file from to)
  execute_process(COMMAND sleep 0.1)
  file(READ "${tree}/${file}" text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} has no '${from}' to replace:\n${text}")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE "${tree}/${file}" "${text}")
endfunction()

function(expect_finding file line)
  if(NOT build_output MATCHES "/${file}:${line}:[0-9]+: error: "
     OR NOT build_output MATCHES "mmlib-format-check: 1 error")
    message(FATAL_ERROR "the wrong call of ${file} is not reported at line ${line}:\n${build_output}")
  endif()
endfunction()

configure("")
build(pass "the first build" ${all_checked})
build(pass "a second build" NONE)
if(NOT EXISTS "${build}/compile_commands.json")
  message(FATAL_ERROR "the checked target's compile commands are not exported")
endif()

execute_process(COMMAND sleep 0.1)
file(TOUCH "${tree}/report.h")
build(pass "report.h touched" first.cpp second.cpp)

# A wrong call in the header fails each includer's compile, until mended.
edit(report.h "%lld bytes" "%I64u bytes")
build(fail "a wrong call in report.h" first.cpp second.cpp)
expect_finding(report.h 6)
build(fail "report.h still wrong" first.cpp second.cpp)
expect_finding(report.h 6)
edit(report.h "%I64u bytes" "%lld bytes")
build(pass "report.h mended" first.cpp second.cpp)

# A wrong call in a source of each kind: given when the target is made,
# added later, behind a generator expression, compiled with precompiled
# headers.
foreach(source alone.cpp late.cpp linux_only.cpp with_pch.cpp)
  edit(${source} "drive %d online" "drive %s online")
  build(fail "a wrong call in ${source}" ${source})
  expect_finding(${source} 6)
  build(fail "${source} still wrong" ${source})
  edit(${source} "drive %s online" "drive %d online")
  build(pass "${source} mended" ${source})
endforeach()

# A baseline that knows alone.cpp's wrong call: it builds; a new wrong call
# in another source fails, that source alone.
edit(alone.cpp "drive %d online" "drive %s online")
execute_process(COMMAND "${checker}" -p "${build}" "--write-baseline=${WORK_DIR}/known.baseline"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--write-baseline over the consumer: status ${rc}\n${out}${err}")
endif()
configure("${WORK_DIR}/known.baseline")
build(pass "the baseline knows alone.cpp's call" ${baselined})
build(pass "a second build with the baseline" NONE)
edit(late.cpp "drive %d online" "drive %s online")
build(fail "a new wrong call beside the baseline" late.cpp)
expect_finding(late.cpp 6)
if(build_output MATCHES "alone\\.cpp:6")
  message(FATAL_ERROR "the baseline's known finding is reported:\n${build_output}")
endif()
edit(late.cpp "drive %s online" "drive %d online")
build(pass "late.cpp mended beside the baseline" late.cpp)

# The baseline and the checker are inputs of every check: a change to
# either checks every source again (a touch that changes nothing, none).
execute_process(COMMAND sleep 0.1)
file(TOUCH "${WORK_DIR}/known.baseline")
build(pass "the baseline touched" NONE)
file(WRITE "${WORK_DIR}/known.baseline" "")
build(fail "the baseline emptied" ${baselined})
expect_finding(alone.cpp 6)
edit(alone.cpp "drive %s online" "drive %d online")
build(pass "alone.cpp mended" alone.cpp)
# Bytes after an ELF file's sections change the program, not what it runs.
file(APPEND "${checker}" "another build of the checker")
build(pass "another checker" ${all_checked})

# The target's own CXX_CLANG_TIDY, set before the call or after it, runs on
# each source after the check, with its options, the source and the command;
# the check still fails a wrong call.
foreach(after OFF ON)
  set(build "${WORK_DIR}/build-other-tool-after-${after}")
  configure("" "-DOTHER_TIDY=${tree}/other_tool.sh" "-DOTHER_TIDY_AFTER=${after}")
  build(pass "another CXX_CLANG_TIDY (after: ${after})" ${all_checked})
  foreach(source IN LISTS all_sources)
    if(NOT build_output MATCHES "other tool: --its-option [^\n]*${source} -- [^\n]*-c [^ \n]*${source}")
      message(FATAL_ERROR "the other CXX_CLANG_TIDY (after: ${after}) did not run on ${source}:\n"
        "${build_output}")
    endif()
  endforeach()
  edit(alone.cpp "drive %d online" "drive %s online")
  build(fail "a wrong call beside another CXX_CLANG_TIDY (after: ${after})" alone.cpp)
  expect_finding(alone.cpp 6)
  edit(alone.cpp "drive %s online" "drive %d online")
endforeach()
