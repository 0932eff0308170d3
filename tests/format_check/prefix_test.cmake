# prefix_test.cmake: a unit read through the precompiled header of the system headers it opens with answers as it does without.
# SPDX-License-Identifier: MIT
#
# One unit opening with standard headers and one of a system directory of
# the test's own, checked with the cache (which keeps the precompiled
# header) against runs without it:
# - cold (the header made), and parsed through it (the results dropped);
# - the system header edited in place, its size kept: the header is not
#   used as it was;
# - the precompiled header overwritten with zeros in place: the unit is
#   parsed without it, the header dropped, and made again by the next run;
# - two runs at once on one cold cache;
# - a bound the header does not fit in: evicted with its files;
# - a system header that does not guard itself among them: the lines before
#   it precompiled;
# - a header another run is making: parsed whole meanwhile; a lock left by a
#   killed run taken over.
#   CHECKER  COMPILER  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/runs_at_once.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(tree "${WORK_DIR}/tree")
set(cache "${WORK_DIR}/cache")
# A count's type, which the edit changes (the same number of bytes).
set(counter_long "#ifndef COUNTER_H\n#define COUNTER_H\n#include <vector>\ntypedef long counter_t;\n#endif\n")
set(counter_int "#ifndef COUNTER_H\n#define COUNTER_H\n#include <vector>\ntypedef int  counter_t;\n#endif\n")
file(WRITE "${tree}/system/counter.h" "${counter_long}")
file(WRITE "${tree}/opens.cpp" "// Opens with system headers only.
#include <map>
#include <counter.h>
#include \"MMDebug.h\"
template <typename T>
void reportAll(MMDebug& channel, const std::vector<T>& values) {
  for (const T& value : values) channel.mmdebug(1, 0, \"%d\", value);
}
void report(MMDebug& channel, counter_t count, const std::map<int, long>& sizes) {
  channel.mmdebug(1, 0, \"%ld\", count);
  channel.mmdebug(1, 0, \"%d entries\", sizes.size());
  reportAll(channel, std::vector<double>{1.0});
}\n")
set(flags "-std=c++17 -isystem ${tree}/system")
foreach(dir IN LISTS include_dirs)
  string(APPEND flags " -I${dir}")
endforeach()
file(WRITE "${WORK_DIR}/build/compile_commands.json" "[{\"directory\": \"${WORK_DIR}/build\",
  \"file\": \"${tree}/opens.cpp\", \"command\": \"${COMPILER} ${flags} -c ${tree}/opens.cpp -o opens.o\"}]\n")

function(checker prefix)
  execute_process(COMMAND "${CHECKER}" ${ARGN} -p "${WORK_DIR}/build"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${prefix}_STATUS "${status}" PARENT_SCOPE)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
endfunction()

# reference(<with the long count's finding>): the answer without the cache.
function(reference long_finding)
  checker(REF --no-cache)
  set(wrong "opens.cpp:7:[0-9]+: error: [^\n]*'%d'.*opens.cpp:11:[0-9]+: error: [^\n]*'%d'")
  string(FIND "${REF_OUT}" "opens.cpp:10:" at_long)
  if(NOT REF_STATUS EQUAL 1 OR NOT REF_OUT MATCHES "${wrong}" OR
     (long_finding AND at_long EQUAL -1) OR (NOT long_finding AND NOT at_long EQUAL -1))
    message(FATAL_ERROR "without the cache (the count's finding: ${long_finding}), status "
      "${REF_STATUS}:\n${REF_OUT}${REF_ERR}")
  endif()
  foreach(part STATUS OUT ERR)
    set(REF_${part} "${REF_${part}}" PARENT_SCOPE)
  endforeach()
endfunction()

# expect_same(<case> <precompiled headers>): a run on the cache, its
# results dropped first so that the unit is parsed, answers as the last
# reference(), and leaves that many precompiled headers in it.
function(expect_same case headers)
  file(GLOB_RECURSE manifests "${cache}/*.manifest")
  if(manifests)
    file(REMOVE ${manifests})
  endif()
  checker(RUN "--cache-dir=${cache}")
  if(NOT RUN_STATUS EQUAL REF_STATUS OR NOT RUN_OUT STREQUAL REF_OUT OR
     NOT RUN_ERR STREQUAL REF_ERR)
    message(FATAL_ERROR "${case}: the answer differs (status ${RUN_STATUS}, not ${REF_STATUS}):\n"
      "${RUN_OUT}${RUN_ERR}-- without the cache:\n${REF_OUT}${REF_ERR}")
  endif()
  file(GLOB precompiled "${cache}/prefixes/*.pch")
  list(LENGTH precompiled count)
  if(NOT count EQUAL headers)
    message(FATAL_ERROR "${case}: ${count} precompiled headers, not ${headers}: ${precompiled}")
  endif()
  set(PRECOMPILED "${precompiled}" PARENT_SCOPE)
endfunction()

reference(NO)
expect_same("a cold cache" 1)
expect_same("through the precompiled header" 1)

file(WRITE "${tree}/system/counter.h" "${counter_int}")
reference(YES)
expect_same("a system header edited, its size kept" 1)
expect_same("a system header edited, then through the new header" 1)

execute_process(COMMAND dd if=/dev/zero "of=${PRECOMPILED}" bs=4096 count=1 conv=notrunc
  OUTPUT_QUIET ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
expect_same("the precompiled header overwritten" 0)
expect_same("the precompiled header made again" 1)

file(REMOVE_RECURSE "${cache}")
mmlib_two_runs_at_once("${cache}" "${WORK_DIR}/build" "${WORK_DIR}/together" "${REF_STATUS}"
  "${REF_OUT}")
expect_same("after two runs at once" 1)

# The bound is kept after the run that made the header: it goes, and the
# files that stood beside it.
file(GLOB_RECURSE manifests "${cache}/*.manifest")
file(REMOVE ${manifests})
checker(RUN "--cache-dir=${cache}" --cache-max-size=1M)
file(GLOB left "${cache}/prefixes/*")
if(NOT RUN_STATUS EQUAL REF_STATUS OR NOT RUN_OUT STREQUAL REF_OUT OR left)
  message(FATAL_ERROR "a bound of 1M: status ${RUN_STATUS}, left ${left}:\n${RUN_OUT}${RUN_ERR}")
endif()

# A source whose system headers include one that does not guard itself
# (<cassert>, made to be included again): the lines before it are
# precompiled, and the answer is the same.
file(WRITE "${tree}/asserts.cpp" "#include <vector>\n#include <cassert>\n#include <map>
#include \"MMDebug.h\"
void check(MMDebug& channel, const std::vector<int>& values) {
  assert(!values.empty());
  channel.mmdebug(1, 0, \"%s\", values.size());
}\n")
file(WRITE "${WORK_DIR}/build/compile_commands.json" "[{\"directory\": \"${WORK_DIR}/build\",
  \"file\": \"${tree}/asserts.cpp\", \"command\": \"${COMPILER} ${flags} -c ${tree}/asserts.cpp -o asserts.o\"}]\n")
file(REMOVE_RECURSE "${cache}")
checker(REF --no-cache)
if(NOT REF_STATUS EQUAL 1 OR NOT REF_OUT MATCHES "asserts.cpp:7:[0-9]+: error: [^\n]*'%s'")
  message(FATAL_ERROR "<cassert>, without the cache: status ${REF_STATUS}:\n${REF_OUT}${REF_ERR}")
endif()
expect_same("<cassert> among the system headers" 0)
expect_same("<cassert> among the system headers, then the lines before it" 1)
expect_same("<cassert> among the system headers, through the lines before it" 1)

# A header another run is making (its lock file there): this run parses
# whole, with the same answer, and leaves the header to that run. A lock
# that a killed run left (older than ten minutes) is taken over.
file(GLOB precompiled "${cache}/prefixes/*.pch")
string(REGEX REPLACE "\\.pch$" "" stem "${precompiled}")
file(REMOVE "${stem}.pch" "${stem}.files")
file(TOUCH "${stem}.lock")
expect_same("a header another run is making" 0)
execute_process(COMMAND touch -d "-11 minutes" "${stem}.lock" COMMAND_ERROR_IS_FATAL ANY)
expect_same("a lock a killed run left" 1)
