# libclang_loading_test.cmake: libclang is loaded only when a unit must be parsed, and a failure to load it is an error.
# SPDX-License-Identifier: MIT
#
# - a run that the cache answers loads no libclang (the dynamic loader's own
#   trace, LD_DEBUG=files, names each library a program loads), nor do
#   --version and --help; a run that parses does, through its trace;
# - a libclang that cannot be loaded (no file, not a library, a library
#   without clang's functions) makes a run that must parse exit with 2 and
#   say why, in both the per-source and the -p form;
# - the cache tells libclangs apart by their file: a link to the one the
#   checker was built with is that libclang, a copy of it another one.
#   CHECKER  COMPILER  INCLUDE_DIRS  WORK_DIR  as for corpus_table_test.cmake
#   LIBCLANG  the libclang the checker loads
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
set(cache "${WORK_DIR}/cache")
file(WRITE "${WORK_DIR}/unit.cpp" "#include \"MMDebug.h\"\n
void unit(MMDebug& channel, long long bytes) { channel.mmDebug(1, 0, \"IO\", \"%I64u\", bytes); }\n")
set(command "${COMPILER}" -std=c++17)
foreach(dir IN LISTS include_dirs)
  list(APPEND command "-I${dir}")
endforeach()
list(APPEND command -c "${WORK_DIR}/unit.cpp" -o "${WORK_DIR}/unit.o")
string(REPLACE "|" " -I" database_includes "${INCLUDE_DIRS}")
file(WRITE "${WORK_DIR}/build/compile_commands.json" "[{\"directory\": \"${WORK_DIR}\",
  \"file\": \"${WORK_DIR}/unit.cpp\",
  \"command\": \"${COMPILER} -std=c++17 -I${database_includes} -c unit.cpp -o unit.o\"}]\n")

# checker(<prefix> <environment setting>... -- <argument>...): runs the
# checker with the settings and the dynamic loader's trace of the files it
# loads; <prefix>_STATUS, _OUT, _ERR, and _LOADED, the files the checker
# itself loaded at run time (its programs' are theirs).
function(checker prefix)
  list(FIND ARGN -- split)
  list(SUBLIST ARGN 0 ${split} settings)
  math(EXPR split "${split} + 1")
  list(SUBLIST ARGN ${split} -1 arguments)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${settings}
      "${CHECKER}" ${arguments}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCHALL "file=[^ ]+ \\[[0-9]+\\]; +dynamically loaded by [^\n]*mmlib-format-check"
    loaded "${err}")
  string(REGEX REPLACE "(^|\n) *[0-9]+:[^\n]*" "" err "${err}")
  set(${prefix}_STATUS "${status}" PARENT_SCOPE)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
  set(${prefix}_LOADED "${loaded}" PARENT_SCOPE)
endfunction()

# A run that parses loads libclang, and the trace shows it.
checker(COLD -- "--cache-dir=${cache}" "${WORK_DIR}/unit.cpp" -- ${command})
if(NOT COLD_STATUS EQUAL 1 OR NOT COLD_OUT MATCHES "unit\\.cpp:3:[0-9]+: error: '%I64u'")
  message(FATAL_ERROR "the wrong call is not found (status ${COLD_STATUS}):\n${COLD_OUT}${COLD_ERR}")
endif()
get_filename_component(libclang_name "${LIBCLANG}" NAME)
if(NOT COLD_LOADED MATCHES "file=[^ ]*${libclang_name} ")
  message(FATAL_ERROR "a run that parses shows no load of ${LIBCLANG}:\n${COLD_LOADED}")
endif()

# A hit, --version and --help load nothing; the last two need no libclang
# at all. (Another libclang named is another checker to the cache, so a
# hit is run with the one that the cold run loaded.)
foreach(case "hit|--verbose;--cache-dir=${cache};${WORK_DIR}/unit.cpp;--;${command}"
             "--version|--version" "--help|--help")
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case name)
  set(settings "")
  if(NOT name STREQUAL "hit")
    list(APPEND settings "MMLIB_FORMAT_CHECK_LIBCLANG=${WORK_DIR}/no-such-libclang.so")
  endif()
  foreach(setting "" ${settings})
    checker(RUN ${setting} -- ${case})
    set(expected 0)
    if(name STREQUAL "hit")
      set(expected 1)
    endif()
    if(RUN_LOADED OR NOT RUN_STATUS EQUAL expected)
      message(FATAL_ERROR "${name} (${setting}): status ${RUN_STATUS}, loaded:\n${RUN_LOADED}\n"
        "${RUN_OUT}${RUN_ERR}")
    endif()
    if(name STREQUAL "hit" AND (NOT RUN_OUT STREQUAL COLD_OUT OR NOT RUN_ERR MATCHES "cache hit"))
      message(FATAL_ERROR "a hit (${setting}) answers otherwise:\n${RUN_OUT}${RUN_ERR}"
        "-- the run that parsed:\n${COLD_OUT}")
    endif()
  endforeach()
endforeach()

# A libclang that cannot be loaded: exit 2, and why, wherever a unit must be parsed.
string(REPEAT "not a shared object\n" 10 text)
file(WRITE "${WORK_DIR}/not-a-library.so" "${text}")
foreach(case "no file|${WORK_DIR}/no-such-libclang.so|No such file"
             "not a library|${WORK_DIR}/not-a-library.so|invalid ELF header"
             "no clang functions|libc.so.6|undefined symbol: clang_")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 library)
  list(GET case 2 reason)
  foreach(form "per source|--no-cache;${WORK_DIR}/unit.cpp;--;${command}"
               "cold cache|--cache-dir=${WORK_DIR}/cold-cache;${WORK_DIR}/unit.cpp;--;${command}"
               "database|--cache-dir=${cache};-p;${WORK_DIR}/build")
    string(REPLACE "|" ";" form "${form}")
    list(POP_FRONT form form_name)
    checker(RUN "MMLIB_FORMAT_CHECK_LIBCLANG=${library}" -- ${form})
    string(REGEX REPLACE "([][+.*()^$?])" "\\\\\\1" shown "${library}")
    if(NOT RUN_STATUS EQUAL 2 OR RUN_OUT
       OR NOT RUN_ERR MATCHES "mmlib-format-check: error: cannot load libclang ${shown}: [^\n]*${reason}")
      message(FATAL_ERROR "${name}, ${form_name}: status ${RUN_STATUS}, not 2 with the reason:\n"
        "${RUN_OUT}${RUN_ERR}")
    endif()
  endforeach()
endforeach()

# The same libclang through a link is a hit; a copy of it, another file,
# is a miss, and a hit once it has parsed.
file(MAKE_DIRECTORY "${WORK_DIR}/link" "${WORK_DIR}/copy")
file(CREATE_LINK "${LIBCLANG}" "${WORK_DIR}/link/${libclang_name}" SYMBOLIC)
file(COPY_FILE "${LIBCLANG}" "${WORK_DIR}/copy/${libclang_name}")
foreach(case "link|1" "copy|0" "copy|1")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 hits)
  checker(RUN "MMLIB_FORMAT_CHECK_LIBCLANG=${WORK_DIR}/${name}/${libclang_name}" --
    --verbose "--cache-dir=${cache}" "${WORK_DIR}/unit.cpp" -- ${command})
  if(NOT RUN_STATUS EQUAL 1 OR NOT RUN_OUT STREQUAL COLD_OUT
     OR NOT RUN_ERR MATCHES "cache [^\n]*: ${hits} hits?, ")
    message(FATAL_ERROR "libclang through a ${name}: not ${hits} hits, or another answer "
      "(status ${RUN_STATUS}):\n${RUN_OUT}${RUN_ERR}")
  endif()
endforeach()
message(STATUS "libclang loaded when a unit is parsed only; a failure to load it said, exit 2")
