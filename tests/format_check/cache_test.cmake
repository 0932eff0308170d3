# cache_test.cmake: the result cache answers as a run without it does, whatever befalls it.
# SPDX-License-Identifier: MIT
#
# A tree of three units, two of them including one header with a wrong
# call, checked with and without the cache:
# - cold, all misses; warm, all hits; a fresh build directory of the same
#   tree, all hits; an edited header, exactly its includers parsed again, and
#   edited back, found again; a changed command, that unit parsed again; a
#   command with a relative -I in two directories, parsed in each;
# - entries cut short, emptied, overwritten with garbage or with another
#   unit's record, runs killed part-way (and a killed run's temporary file),
#   two runs at once on one cache: the same answer, and the damage rewritten;
# - a cache that cannot be written (under a regular file, or one itself, or
#   on a full disk): the same answer and the same messages, a note under
#   --verbose, no record left half-written;
# - a size bound (--cache-max-size, MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE) kept;
# - where it lives: --cache-dir, MMLIB_FORMAT_CHECK_CACHE_DIR,
#   $XDG_CACHE_HOME, ~/.cache, nowhere under --no-cache.
#   CHECKER  COMPILER  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/runs_at_once.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(tree "${WORK_DIR}/tree")
set(cache "${WORK_DIR}/cache")
file(WRITE "${tree}/shared.h" "#include \"MMDebug.h\"\n
inline void reportShared(MMDebug& channel, int count) {
  channel.mmdebug(1, 0, \"shared %s\", count);
}\n")
file(WRITE "${tree}/first.cpp" "#include \"shared.h\"\n#include \"generated.h\"\n
void first(MMDebug& channel, long long bytes) { channel.mmDebug(1, 0, \"IO\", \"%I64u\", bytes); }\n")
file(WRITE "${tree}/second.cpp" "#include \"shared.h\"\n
void second(MMDebug& channel, int count) { channel.mmdebug(1, 0, \"%d\", count); }\n")
file(WRITE "${tree}/alone.cpp" "#include \"MMDebug.h\"\n
void alone(MMDebug& channel, const char* name) { channel.mmdebug(1, 0, \"%s\", name); }\n")
set(units first second alone)

# write_database(<build dir> [<extra option of alone.cpp>]): the tree's
# database as a build in <build dir> writes it, objects in that directory,
# and a header generated there (with a wrong call) that first.cpp includes.
function(write_database build)
  file(WRITE "${build}/generated/generated.h" "#include \"MMDebug.h\"\n
inline void reportGenerated(MMDebug& channel, double ratio) { channel.mmdebug(1, 0, \"%d\", ratio); }\n")
  set(flags "-std=c++17 -I${build}/generated")
  foreach(dir IN LISTS include_dirs)
    string(APPEND flags " -I${dir}")
  endforeach()
  set(entries)
  foreach(unit IN LISTS units)
    set(extra "")
    if(unit STREQUAL "alone")
      set(extra "${ARGN}")
    endif()
    list(APPEND entries "{\"directory\": \"${build}\", \"file\": \"${tree}/${unit}.cpp\",
  \"command\": \"${COMPILER} ${flags} ${extra} -c ${tree}/${unit}.cpp -o ${build}/CMakeFiles/${unit}.o -MD -MF ${build}/${unit}.d\"}")
  endforeach()
  list(JOIN entries ",\n" entries)
  file(WRITE "${build}/compile_commands.json" "[${entries}]\n")
endfunction()
write_database("${WORK_DIR}/build")

# checker(<prefix> <argument>...): runs the checker; <prefix>_STATUS, _OUT
# and _ERR, the last without --verbose's notes of the cache, which go to
# <prefix>_NOTES.
function(checker prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE
      "${CHECKER}" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "mmlib-format-check: note: (the )?cache [^\n]*\n" notes "${err}")
  string(REGEX REPLACE "mmlib-format-check: note: (the )?cache [^\n]*\n" "" err "${err}")
  set(${prefix}_STATUS "${status}" PARENT_SCOPE)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
  set(${prefix}_NOTES "${notes}" PARENT_SCOPE)
endfunction()

# expect_same(<case> <hits> <argument>...): a run with the arguments and
# --verbose answers as the run without the cache (the last reference())
# and counts <hits> cache hits of 3 units ("" for any number).
function(expect_same case hits)
  checker(RUN --verbose ${ARGN})
  if(NOT RUN_STATUS EQUAL REF_STATUS OR NOT RUN_OUT STREQUAL REF_OUT
     OR NOT RUN_ERR STREQUAL REF_ERR)
    message(FATAL_ERROR "${case}: the cache's answer differs (status ${RUN_STATUS}, not "
      "${REF_STATUS}):\n${RUN_OUT}${RUN_ERR}-- without the cache:\n${REF_OUT}${REF_ERR}")
  endif()
  if(NOT hits STREQUAL "" AND NOT RUN_NOTES MATCHES ": ${hits} hits?, ")
    message(FATAL_ERROR "${case}: not ${hits} cache hits:\n${RUN_NOTES}")
  endif()
  set(RUN_NOTES "${RUN_NOTES}" PARENT_SCOPE)
endfunction()

# reference(): the answer without the cache, for expect_same.
macro(reference)
  checker(REF --verbose --no-cache -p "${WORK_DIR}/build")
  if(NOT REF_STATUS EQUAL 1 OR NOT REF_OUT MATCHES "first\\.cpp:[0-9]+:[0-9]+: error: '%I64u'")
    message(FATAL_ERROR "the tree's wrong calls are not found (status ${REF_STATUS}):\n"
      "${REF_OUT}${REF_ERR}")
  endif()
endmacro()

# manifests(<var>): the cache's records.
function(manifests var)
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${cache}/*.manifest")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

reference()
expect_same("a cold cache" 0 "--cache-dir=${cache}" -p "${WORK_DIR}/build")
manifests(records)
list(LENGTH records count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "a cold run kept ${count} records, not one per unit: ${records}")
endif()
expect_same("a warm cache" 3 "--cache-dir=${cache}" -p "${WORK_DIR}/build" -j 1)

# Another build directory of the same tree: its objects and its generated
# header elsewhere, its commands otherwise the same. The generated header's
# finding stands in the new directory, as a run without the cache says.
write_database("${WORK_DIR}/fresh-build")
checker(REF --verbose --no-cache -p "${WORK_DIR}/fresh-build")
if(NOT REF_OUT MATCHES "fresh-build/generated/generated\\.h:3:")
  message(FATAL_ERROR "the generated header's finding is not found:\n${REF_OUT}${REF_ERR}")
endif()
expect_same("a fresh build directory" 3 "--cache-dir=${cache}" -p "${WORK_DIR}/fresh-build")
# A definition whose value names the build directory is the code's own:
# its unit is parsed again in the other directory.
foreach(build build fresh-build)
  write_database("${WORK_DIR}/${build}" "-DDATA_DIR=${WORK_DIR}/${build}/data")
  checker(REF --verbose --no-cache -p "${WORK_DIR}/${build}")
  expect_same("a definition naming ${build}" 2 "--cache-dir=${cache}" -p "${WORK_DIR}/${build}")
endforeach()
write_database("${WORK_DIR}/fresh-build")
write_database("${WORK_DIR}/build")
reference()

# The header mended: its two includers parsed again, the third not; then
# broken again as it was: the first entries found again.
file(READ "${tree}/shared.h" broken_header)
string(REPLACE "shared %s" "shared %d" mended_header "${broken_header}")
file(WRITE "${tree}/shared.h" "${mended_header}")
set(broken_ref_out "${REF_OUT}")
reference()
if(REF_OUT STREQUAL broken_ref_out)
  message(FATAL_ERROR "mending shared.h changed nothing:\n${REF_OUT}")
endif()
expect_same("a header edited" 1 "--cache-dir=${cache}" -p "${WORK_DIR}/build")
if(NOT RUN_NOTES MATCHES "cache hit: [^\n]*alone\\.cpp\n" OR NOT RUN_NOTES MATCHES "cache miss: [^\n]*first\\.cpp\n"
   OR NOT RUN_NOTES MATCHES "cache miss: [^\n]*second\\.cpp\n")
  message(FATAL_ERROR "an edited header re-checks other units than its includers:\n${RUN_NOTES}")
endif()
file(WRITE "${tree}/shared.h" "${broken_header}")
reference()
expect_same("a header edited back" 3 "--cache-dir=${cache}" -p "${WORK_DIR}/build")

# A command changed: that unit alone parsed again.
write_database("${WORK_DIR}/build" -DTRACE_LEVEL=2)
expect_same("a command changed" 2 "--cache-dir=${cache}" -p "${WORK_DIR}/build")
write_database("${WORK_DIR}/build")

# A command that names a path relative to its directory (-I.): the same
# words in two directories read two headers, so neither answers for the other.
file(WRITE "${WORK_DIR}/relative/unit.cpp" "#include \"local.h\"\n")
set(flags "-std=c++17")
foreach(dir IN LISTS include_dirs)
  string(APPEND flags " -I${dir}")
endforeach()
foreach(side left right)
  set(dir "${WORK_DIR}/relative/${side}")
  if(side STREQUAL "left")
    set(format "%s")
  else()
    set(format "%d")
  endif()
  file(WRITE "${dir}/local.h" "#include \"MMDebug.h\"\n
void local(MMDebug& channel, int count) { channel.mmdebug(1, 0, \"${format}\", count); }\n")
  file(WRITE "${dir}/compile_commands.json" "[{\"directory\": \"${dir}\",
  \"file\": \"${WORK_DIR}/relative/unit.cpp\",
  \"command\": \"${COMPILER} ${flags} -I. -c ${WORK_DIR}/relative/unit.cpp -o unit.o\"}]\n")
  checker(REF --verbose --no-cache -p "${dir}")
  expect_same("a relative include directory, ${side}" 0 "--cache-dir=${cache}" -p "${dir}")
  set(status_${side} "${REF_STATUS}")
endforeach()
if(status_left EQUAL status_right)
  message(FATAL_ERROR "the two local.h are not told apart without the cache (${status_left})")
endif()
reference()

# Damaged records: each one cut short, emptied, of garbage, or another
# unit's whole record in its place. Nothing is a hit, the answer stands,
# and the next run finds every record written again.
file(REMOVE_RECURSE "${cache}")
expect_same("a cold cache again" 0 "--cache-dir=${cache}" -p "${WORK_DIR}/build")
manifests(records)
list(GET records 0 other_record)
foreach(damage "cut short" "emptied" "garbage" "another's record")
  manifests(records)
  foreach(record IN LISTS records)
    file(SIZE "${record}" length)
    if(damage STREQUAL "cut short")
      math(EXPR half "${length} / 2")
      execute_process(COMMAND head -c ${half} "${record}" OUTPUT_FILE "${WORK_DIR}/damaged")
    elseif(damage STREQUAL "emptied")
      file(WRITE "${WORK_DIR}/damaged" "")
    elseif(damage STREQUAL "garbage")
      execute_process(COMMAND head -c ${length} /dev/urandom OUTPUT_FILE "${WORK_DIR}/damaged")
    elseif(NOT record STREQUAL other_record)
      file(COPY_FILE "${other_record}" "${WORK_DIR}/damaged")
    else()
      continue()
    endif()
    file(RENAME "${WORK_DIR}/damaged" "${record}")
  endforeach()
  set(hits 0)
  if(damage STREQUAL "another's record")
    set(hits 1)
  endif()
  expect_same("records ${damage}" ${hits} "--cache-dir=${cache}" -p "${WORK_DIR}/build")
  expect_same("records ${damage}, then written again" 3 "--cache-dir=${cache}" -p "${WORK_DIR}/build")
endforeach()

# Runs killed part-way through, on a cache emptied first, with a killed
# run's temporary file beside a record: whatever they left, the next run
# answers the same, and the one after it from the cache.
find_program(TIMEOUT timeout)
foreach(after 0.05 0.1 0.2 0.4)
  file(REMOVE_RECURSE "${cache}")
  if(TIMEOUT)
    execute_process(COMMAND "${TIMEOUT}" -s KILL ${after} "${CHECKER}" "--cache-dir=${cache}"
      -p "${WORK_DIR}/build" OUTPUT_QUIET ERROR_QUIET)
  endif()
  file(WRITE "${cache}/00/0000.manifest.tmp.1.0" "half a rec")
  expect_same("a run killed after ${after} s" "" "--cache-dir=${cache}" -p "${WORK_DIR}/build")
  expect_same("a run killed after ${after} s, then one run" 3 "--cache-dir=${cache}"
    -p "${WORK_DIR}/build")
endforeach()

# Two runs at once on one cold cache, then a third from what they left.
file(REMOVE_RECURSE "${cache}")
mmlib_two_runs_at_once("${cache}" "${WORK_DIR}/build" "${WORK_DIR}/together" "${REF_STATUS}"
  "${REF_OUT}")
expect_same("after two runs at once" 3 "--cache-dir=${cache}" -p "${WORK_DIR}/build")

# A cache that cannot be written: the same answer and messages; a note
# under --verbose only. Root writes wherever a mode forbids it, so the
# directory stands where no directory can be (under a regular file, or a
# regular file itself); a full disk is a file size limit (ulimit -f, its
# signal ignored), under which every write of a record fails as on a full
# disk, while the outputs, pipes, are not limited.
file(WRITE "${WORK_DIR}/a-file" "not a directory\n")
file(WRITE "${WORK_DIR}/full-disk-checker" "#!/bin/sh\ntrap '' XFSZ\nulimit -f 2\nexec \"${CHECKER}\" \"$@\"\n")
file(CHMOD "${WORK_DIR}/full-disk-checker" PERMISSIONS OWNER_READ OWNER_EXECUTE OWNER_WRITE)
set(real_checker "${CHECKER}")
foreach(place "${WORK_DIR}/a-file/cache" "${WORK_DIR}/a-file" "full disk")
  set(CHECKER "${real_checker}")
  if(place STREQUAL "full disk")
    set(CHECKER "${WORK_DIR}/full-disk-checker")
    file(REMOVE_RECURSE "${cache}")
    set(place "${cache}")
  endif()
  expect_same("a cache at ${place}" 0 "--cache-dir=${place}" -p "${WORK_DIR}/build")
  if(NOT RUN_NOTES MATCHES "note: the cache [^\n]* cannot be written")
    message(FATAL_ERROR "a cache at ${place}: --verbose does not say it cannot be written:\n${RUN_NOTES}")
  endif()
  checker(QUIET "--cache-dir=${place}" -p "${WORK_DIR}/build")
  checker(PLAIN --no-cache -p "${WORK_DIR}/build")
  if(NOT QUIET_STATUS EQUAL PLAIN_STATUS OR NOT QUIET_OUT STREQUAL PLAIN_OUT OR QUIET_NOTES
     OR NOT QUIET_ERR STREQUAL PLAIN_ERR)
    message(FATAL_ERROR "a cache at ${place}: a run without --verbose says more or otherwise:\n"
      "${QUIET_OUT}${QUIET_NOTES}${QUIET_ERR}")
  endif()
endforeach()
set(CHECKER "${real_checker}")
# Nothing left of the records that a full disk cut short. (What a compiler
# said of itself is small enough to be kept whole: it must be whole.)
file(GLOB_RECURSE left LIST_DIRECTORIES false "${cache}/*")
foreach(entry IN LISTS left)
  file(READ "${entry}" text)
  if(entry MATCHES "/compilers/[0-9a-f]+$" AND
     text MATCHES "^mmlib-format-check compiler facts [0-9]+\n.*digest [0-9a-f]+\n$")
    list(REMOVE_ITEM left "${entry}")
  endif()
endforeach()
if(left)
  message(FATAL_ERROR "a full disk left files in the cache: ${left}")
endif()

# The size bound: the records of a run, all but what fits evicted; the
# answer the same. Given as an option and in the environment.
file(REMOVE_RECURSE "${cache}")
expect_same("an unbounded cache" 0 "--cache-dir=${cache}" -p "${WORK_DIR}/build")
manifests(records)
set(total 0)
foreach(record IN LISTS records)
  file(SIZE "${record}" size)
  math(EXPR total "${total} + ${size}")
endforeach()
math(EXPR bound "${total} * 3 / 4")
foreach(how option environment)
  file(REMOVE_RECURSE "${cache}")
  if(how STREQUAL "option")
    expect_same("a bounded cache" "" "--cache-dir=${cache}" "--cache-max-size=${bound}"
      -p "${WORK_DIR}/build")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE=${bound}
        "${CHECKER}" "--cache-dir=${cache}" -p "${WORK_DIR}/build"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL REF_STATUS OR NOT out STREQUAL REF_OUT)
      message(FATAL_ERROR "a cache bounded from the environment answers otherwise:\n${out}${err}")
    endif()
  endif()
  manifests(records)
  list(LENGTH records kept)
  set(size_now 0)
  foreach(record IN LISTS records)
    file(SIZE "${record}" size)
    math(EXPR size_now "${size_now} + ${size}")
  endforeach()
  if(size_now GREATER bound OR kept EQUAL 0)
    message(FATAL_ERROR "a cache bounded by the ${how} to ${bound} bytes holds ${size_now} "
      "in ${kept} records")
  endif()
endforeach()
foreach(bad 12Q -1 1KB "")
  checker(BAD "--cache-max-size=${bad}" -p "${WORK_DIR}/build")
  if(NOT BAD_STATUS EQUAL 2)
    message(FATAL_ERROR "--cache-max-size=${bad}: status ${BAD_STATUS}, not 2:\n${BAD_ERR}")
  endif()
endforeach()

# Where the cache lives; nothing written under --no-cache.
set(home "${WORK_DIR}/home")
set(env_unset --unset=MMLIB_FORMAT_CHECK_CACHE_DIR --unset=XDG_CACHE_HOME)
foreach(place
    "environment|MMLIB_FORMAT_CHECK_CACHE_DIR=${WORK_DIR}/from-env|${WORK_DIR}/from-env"
    "XDG|XDG_CACHE_HOME=${WORK_DIR}/xdg|${WORK_DIR}/xdg/mmlib-format-check"
    "home|XDG_CACHE_HOME=relative/xdg|${home}/.cache/mmlib-format-check"
    "option|MMLIB_FORMAT_CHECK_CACHE_DIR=${WORK_DIR}/not-this|${WORK_DIR}/chosen|--cache-dir=${WORK_DIR}/chosen")
  string(REPLACE "|" ";" place "${place}")
  list(GET place 0 name)
  list(GET place 1 setting)
  list(GET place 2 expected)
  set(options)
  list(LENGTH place fields)
  if(fields GREATER 3)
    list(GET place 3 options)
  endif()
  file(REMOVE_RECURSE "${home}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env_unset} HOME=${home} ${setting}
      "${CHECKER}" ${options} -p "${WORK_DIR}/build" OUTPUT_QUIET ERROR_QUIET)
  file(GLOB_RECURSE written "${expected}/*.manifest")
  if(NOT written OR EXISTS "${WORK_DIR}/not-this")
    message(FATAL_ERROR "the cache chosen by ${name} (${setting} ${options}) is not ${expected}")
  endif()
  file(REMOVE_RECURSE "${expected}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env_unset} HOME=${home} ${setting}
      "${CHECKER}" ${options} --no-cache -p "${WORK_DIR}/build" OUTPUT_QUIET ERROR_QUIET)
  if(EXISTS "${expected}" OR EXISTS "${WORK_DIR}/not-this")
    message(FATAL_ERROR "--no-cache wrote a cache (${name})")
  endif()
endforeach()
message(STATUS "the cache answers as a run without it, cold, warm and damaged")
