# databases_test.cmake: mmlib-format-check on compile databases as g++ builds write them.
# SPDX-License-Identifier: MIT
#
# Every option of meaning kept, the first as much as the last, those clang
# refuses dropped (named once under --verbose), response files read, each
# standard read as the command names it, a C unit parsed as C, the system
# headers of the compiler that a command names used, and the cross compilers'
# commands parsed for their targets. Each database shape is one entry (or a
# few) of one database, checked in one run.
#   CHECKER       mmlib-format-check
#   GXX           g++
#   CC            gcc, for a C unit and an assembler one (empty: none)
#   CLANGXX       clang++, for its precompiled header (empty or NOTFOUND: none)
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
# Options whose value is the next word (--param, -Xlinker) are read with
# it: the value alone would be a second input. The outputs (-MD -MF, -o)
# are left alone: a check writes no object and no dependency file.
# The response file holds an option clang does not know too: read by
# clang itself it would stop the parse.
set(unknown_in_file "-fext-numeric-literals")
file(WRITE "${WORK_DIR}/flags.rsp"
  "'-DMMLIB_PROBE_FROM_RESPONSE_FILE=7'\n-iquote \"${units}/quoted\" ${unknown_in_file}\n")
set(entries "{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/meaning.cpp\",
  \"arguments\": [\"${GXX}\", \"-std=c++23\"${includes}, \"@flags.rsp\",
    \"-include\", \"${units}/forced.h\", \"-DMMLIB_PROBE_UNDEFINED\", \"-UMMLIB_PROBE_UNDEFINED\",
    \"-funsigned-char\", \"-fshort-wchar\", \"${unknown}\", \"--param\", \"max-inline-insns-single=10\",
    \"-Xlinker\", \"--no-undefined\", \"-MD\", \"-MF\", \"meaning.d\",
    \"-c\", \"${units}/meaning.cpp\", \"-o\", \"meaning.o\"]}")
set(files "${units}/meaning.cpp")

# Each standard as the command names it, strict or GNU: standard.cpp
# parses only with the __cplusplus and __STRICT_ANSI__ that g++ itself gives
# it. The last has none: g++'s default, which is not libclang's.
# (-std=c++23 is meaning.cpp's: clang 14 spells it c++2b, whose
# __cplusplus is not g++'s.)
foreach(standard c++98 gnu++98 c++11 gnu++14 c++17 c++20 gnu++20 "")
  set(option "")
  if(standard)
    set(option "-std=${standard}")
  endif()
  execute_process(COMMAND "${GXX}" ${option} -x c++ -E -dM /dev/null
    RESULT_VARIABLE status OUTPUT_VARIABLE macros)
  if(NOT status EQUAL 0 OR NOT macros MATCHES "#define __cplusplus ([0-9]+)L")
    message(FATAL_ERROR "${GXX} ${option}: no __cplusplus (status ${status})")
  endif()
  set(cplusplus "${CMAKE_MATCH_1}L")
  if(NOT standard)
    set(default_cplusplus "${cplusplus}")
  endif()
  set(strict 0)
  if(macros MATCHES "#define __STRICT_ANSI__ ")
    set(strict 1)
  endif()
  set(option_word "")
  if(option)
    set(option_word "\"${option}\", ")
  endif()
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/standard.cpp\",
  \"arguments\": [\"${GXX}\", ${option_word}\"-DMMLIB_PROBE_CPLUSPLUS=${cplusplus}\",
    \"-DMMLIB_PROBE_STRICT=${strict}\", \"-c\", \"${units}/standard.cpp\", \"-o\", \"standard.o\"]}")
endforeach()

# A C unit, as CMake writes its commands: with no -std (the C compiler's
# default), and with one, first on the line. libclang's database puts
# nothing before a C compiler's first option (before g++'s it puts
# --driver-mode=g++), so the command's first option is the standard here.
# Parsed as C, with the command's C standard, never a C++ one.
if(CC)
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/c_unit.c\",
  \"command\": \"${CC} -o c_unit.o -c ${units}/c_unit.c\"},
{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/c_unit.c\",
  \"command\": \"${CC} -std=gnu11 -DMMLIB_PROBE_STDC_VERSION=201112L -o c_unit.o -c ${units}/c_unit.c\"}")
else()
  message(STATUS "no C compiler: the C unit is not checked")
endif()

# A .c file compiled as C++ (CMake's LANGUAGE CXX: -x c++; and by g++
# alone, which reads .c files as C++), in the standard of g++'s C++; a C
# unit compiled by g++ -x c, as C.
string(REPLACE ", " " " flat_includes "${includes}")
string(REPLACE "\"" "" flat_includes "${flat_includes}")
foreach(language "-x c++ " "")
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/cxx_unit.c\",
  \"command\": \"${GXX} ${language}-DMMLIB_PROBE_CPLUSPLUS=${default_cplusplus}${flat_includes} -o cxx_unit.o -c ${units}/cxx_unit.c\"}")
endforeach()
string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/c_unit.c\",
  \"command\": \"${GXX} -x c -o c_unit.o -c ${units}/c_unit.c\"}")
list(APPEND files "${units}/cxx_unit.c")

# An assembler unit, as CMake's ASM language and Bear record it: neither C
# nor C++, left out (said under --verbose).
if(CC)
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/assembler.S\",
  \"command\": \"${CC} -o assembler.o -c ${units}/assembler.S\"}")
endif()

# A target's precompiled header, as CMake writes its use for g++ (-include
# <header>, with <header>.gch beside it when the check runs) and for clang
# (-Xclang -include-pch -Xclang <header>.pch -Xclang -include -Xclang
# <header>): the precompiled files hold no PCH that libclang can read (as
# one that another compiler, version or command wrote), and the unit is
# parsed with the header itself, its calls read.
set(pch "${WORK_DIR}/pch")
file(COPY "${units}/precompiled.h" DESTINATION "${pch}")
file(WRITE "${pch}/precompiled.h.gch" "not a precompiled header\n")
file(WRITE "${pch}/precompiled.h.pch" "not a precompiled header\n")
string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/precompiled_user.cpp\",
  \"command\": \"${GXX}${flat_includes} -Winvalid-pch -include ${pch}/precompiled.h -o precompiled_user.o -c ${units}/precompiled_user.cpp\"}")
if(CLANGXX)
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/precompiled_user.cpp\",
  \"command\": \"${CLANGXX}${flat_includes} -Winvalid-pch -Xclang -include-pch -Xclang ${pch}/precompiled.h.pch -Xclang -include -Xclang ${pch}/precompiled.h -o precompiled_user.o -c ${units}/precompiled_user.cpp\"}")
else()
  message(STATUS "no clang++: its precompiled header's command is not checked")
endif()
list(APPEND files "${units}/precompiled_user.cpp")

# Bear's records of clang's front end (clang -cc1 ... -Eonly, from a -MM
# step): left out beside the driver's record of the same file (read, this
# one of meaning.cpp would stop its parse: it has none of its definitions),
# read as the driver command it stands for when it is alone (cc1_unit.cpp's
# definition and include directories are the record's only).
if(CLANGXX)
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/meaning.cpp\",
  \"arguments\": [\"${CLANGXX}\", \"-cc1\", \"-triple\", \"x86_64-pc-linux-gnu\", \"-Eonly\",
    \"-o\", \"/dev/null\", \"-x\", \"c++\", \"${units}/meaning.cpp\"]}")
  list(TRANSFORM include_dirs PREPEND "-I" OUTPUT_VARIABLE include_flags)
  execute_process(COMMAND "${CLANGXX}" "-###" -MM ${include_flags} -DMMLIB_PROBE_FRONT_END=1
      "${units}/cc1_unit.cpp"
    RESULT_VARIABLE status ERROR_VARIABLE driver_says)
  if(NOT status EQUAL 0 OR NOT driver_says MATCHES "\"-cc1\"[^\n]*")
    message(FATAL_ERROR "${CLANGXX} -### -MM: status ${status}, no -cc1 line:\n${driver_says}")
  endif()
  string(REGEX MATCH "\"[^\"\n]*\" \"-cc1\"[^\n]*" cc1_line "${driver_says}")
  string(REGEX MATCHALL "\"[^\"]*\"" cc1_words "${cc1_line}")
  list(JOIN cc1_words ", " cc1_arguments)
  string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/cc1_unit.cpp\",
  \"arguments\": [${cc1_arguments}]}")
  list(APPEND files "${units}/cc1_unit.cpp")
endif()

# A command that compiles and links two sources at once (Bear records it
# for each file): each entry parsed for its own file alone (read,
# standard.cpp would stop the parse: it has none of its definitions here).
string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/clean_unit.cpp\",
  \"command\": \"${GXX}${flat_includes} ${units}/clean_unit.cpp ${units}/standard.cpp -o program\"}")

# g++ installed elsewhere, as a cross compiler is, and named as Debian names
# its compilers (<target>-g++: libclang looks the target up in LLVM's list
# of targets, which spins for ever once that list is broken): system
# headers of its own (one that no other compiler has, GCC's built-in ones
# in Debian's cross layout, lib/gcc-cross, and in GCC's own, lib/gcc),
# which compiler_headers.cpp parses with only when the checker reads every
# directory the compiler names, with clang's built-in headers in place of
# GCC's. It writes its answer as a driver under load may: standard error a
# moment after standard output has closed, so that a reader that stops at
# the first closed pipe loses the directories.
execute_process(COMMAND "${GXX}" -dumpmachine OUTPUT_VARIABLE machine
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(elsewhere "${units}/elsewhere")
set(elsewhere_gxx "${WORK_DIR}/elsewhere/bin/${machine}-g++")
file(WRITE "${elsewhere_gxx}" "#!/bin/sh
answer=\"${WORK_DIR}/elsewhere/answer.$$\"
'${GXX}' -isystem '${elsewhere}/include' \\
  -isystem '${elsewhere}/lib/gcc-cross/powerpc64-linux-gnu/12/include' \\
  -isystem '${elsewhere}/lib/gcc/powerpc64-linux-gnu/12/include-fixed' \\
  \"$@\" >\"$answer.out\" 2>\"$answer.err\"
status=$?
cat \"$answer.out\"
exec >&-
sleep 0.2
cat \"$answer.err\" >&2
rm -f \"$answer.out\" \"$answer.err\"
exit $status
")
file(CHMOD "${elsewhere_gxx}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
string(APPEND entries ",\n{\"directory\": \"${WORK_DIR}\", \"file\": \"${units}/compiler_headers.cpp\",
  \"arguments\": [\"${elsewhere_gxx}\"${includes}, \"-c\", \"${units}/compiler_headers.cpp\"]}")
list(APPEND files "${units}/compiler_headers.cpp")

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

# Each run takes a second or two; one that hangs (a pipe left open, a child
# not reaped, threads started without end) is stopped and fails the test.
set(limit TIMEOUT 300)
# The compiler installed elsewhere runs only when named.
set(trusted "--query-driver=${WORK_DIR}/elsewhere/bin/*")
execute_process(COMMAND "${CHECKER}" -p "${WORK_DIR}" --verbose ${trusted} ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, not 1 (the wrong calls found):\n${out}${err}")
endif()
set(every_finding "${out}")
foreach(output meaning.d meaning.o)
  if(EXISTS "${WORK_DIR}/${output}")
    message(FATAL_ERROR "the check wrote the build's ${output}")
  endif()
endforeach()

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

# The front end's record beside its driver's is left out, and said so.
if(CLANGXX AND NOT err MATCHES "note: left out a record of clang's front end \\(-cc1\\) for ${units}/meaning.cpp")
  message(FATAL_ERROR "the -cc1 record of meaning.cpp not said to be left out:\n${err}")
endif()
# The assembler unit is left out, and said so.
if(CC AND NOT err MATCHES "note: left out ${units}/assembler.S: neither C nor C\\+\\+ \\('.S' file\\)")
  message(FATAL_ERROR "the assembler unit not said to be left out:\n${err}")
endif()

# Each unknown option is named once, under --verbose only; nothing else is
# dropped (the options of meaning are all clang's).
string(REGEX MATCHALL "note: dropped '[^']*'" dropped "${err}")
list(SORT dropped)
if(NOT dropped STREQUAL "note: dropped '${unknown_in_file}';note: dropped '${unknown}'")
  message(FATAL_ERROR "dropped: '${dropped}', not ${unknown_in_file} and ${unknown} once each:\n${err}")
endif()
execute_process(COMMAND "${CHECKER}" -p "${WORK_DIR}" "${units}/meaning.cpp" ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR err MATCHES "dropped")
  message(FATAL_ERROR "without --verbose: status ${status}, notes:\n${err}")
endif()
# Without the driver to ask (MMLIB_FORMAT_CHECK_CLANG names none that
# runs), clang's own "unknown argument" errors drop the same options on a
# second parse: the same findings, the options named.
execute_process(COMMAND ${CMAKE_COMMAND} -E env MMLIB_FORMAT_CHECK_CLANG=${WORK_DIR}/no-such-clang
    "${CHECKER}" -p "${WORK_DIR}" --verbose ${trusted} ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE again ERROR_VARIABLE err)
string(REGEX MATCHALL "note: dropped '[^']*', which clang refuses, on a second parse" dropped "${err}")
list(LENGTH dropped dropped_count)
if(NOT status EQUAL 1 OR NOT again STREQUAL every_finding OR NOT dropped_count EQUAL 2
   OR NOT err MATCHES "no-such-clang' cannot be run")
  message(FATAL_ERROR "without a driver: status ${status}, ${dropped_count} dropped:\n${again}${err}")
endif()

# A command whose only option the driver is asked about is one it refuses
# (a C compiler's: libclang adds --driver-mode=g++ to g++'s): asked alone
# once more, dropped, the unit checked.
if(CC)
  set(one_refused "${WORK_DIR}/one-refused")
  file(WRITE "${one_refused}/compile_commands.json" "[{\"directory\": \"${one_refused}\",
  \"file\": \"${units}/c_unit.c\", \"arguments\": [\"${CC}\", \"${unknown}\", \"${units}/c_unit.c\"]}]\n")
  execute_process(COMMAND "${CHECKER}" -p "${one_refused}" --verbose ${limit}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err MATCHES "note: dropped '${unknown}', which clang refuses")
    message(FATAL_ERROR "one option, refused: status ${status}:\n${out}${err}")
  endif()
endif()
# A command that has clang parse another input than its file (a value that
# lost its option: -Xclang <file>): never counted as checked.
set(another_input "${WORK_DIR}/another-input")
file(WRITE "${another_input}/other.cpp" "int other;\n")
file(WRITE "${another_input}/compile_commands.json" "[{\"directory\": \"${another_input}\",
  \"file\": \"${units}/clean_unit.cpp\", \"arguments\": [\"${GXX}\"${includes},
    \"-Xclang\", \"other.cpp\", \"-c\", \"${units}/clean_unit.cpp\"]}]\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env MMLIB_FORMAT_CHECK_CLANG=${WORK_DIR}/no-such-clang
    "${CHECKER}" -p "${another_input}" ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "clean_unit.cpp: cannot be checked: its command has clang parse ${another_input}/other.cpp instead")
  message(FATAL_ERROR "another input parsed: status ${status}:\n${out}${err}")
endif()

# -include joined to its header, with a precompiled file beside it that is
# none of clang's (g++ passes it by too): the header is read, as for the
# separate spelling.
set(refused "${WORK_DIR}/refused")
file(WRITE "${refused}/early.h" "#define MMLIB_PROBE_EARLY 1\n")
file(WRITE "${refused}/early.h.gch" "not a precompiled header\n")
file(WRITE "${refused}/compile_commands.json" "[{\"directory\": \"${refused}\",
  \"file\": \"${units}/clean_unit.cpp\", \"arguments\": [\"${GXX}\"${includes},
    \"-include${refused}/early.h\", \"-c\", \"${units}/clean_unit.cpp\"]}]\n")
execute_process(COMMAND "${CHECKER}" -p "${refused}" ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "-include joined, a precompiled file beside it: status ${status}:\n${out}${err}")
endif()

# A command that libclang refuses whole, handing back no unit and no
# diagnostic: a module file that is none (a stale -fmodule-file= of a
# modules build). clang's own errors, from the driver of its version, name
# the file; without a driver, the message says how to see them.
file(WRITE "${refused}/stale.pcm" "not a precompiled module\n")
file(WRITE "${refused}/compile_commands.json" "[{\"directory\": \"${refused}\",
  \"file\": \"${units}/clean_unit.cpp\", \"arguments\": [\"${GXX}\"${includes},
    \"-fmodules\", \"-fmodule-file=${refused}/stale.pcm\", \"-c\", \"${units}/clean_unit.cpp\"]}]\n")
execute_process(COMMAND "${CHECKER}" -p "${refused}" ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2
   OR NOT err MATCHES "clean_unit\\.cpp: cannot be parsed: libclang could not run its compile command \\(error [0-9]+\\)[^\n]* says:\n"
   OR NOT err MATCHES "\n[^\n]*error: [^\n]*stale\\.pcm")
  message(FATAL_ERROR "a command libclang refuses: status ${status}, not clang's errors:\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MMLIB_FORMAT_CHECK_CLANG=${WORK_DIR}/no-such-clang
    "${CHECKER}" -p "${refused}" ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "\\(error [0-9]+\\); clang's driver of the same version, run with -fsyntax-only")
  message(FATAL_ERROR "a command libclang refuses, no driver: status ${status}:\n${out}${err}")
endif()

# A database that names a program of the checked tree as its compiler (a
# compile_commands.json committed to the tree, or brought by a pull
# request): the program is not run, said under --verbose, and its unit is
# still checked, with its own options and clang's defaults. --query-driver
# lets it run. (The program leaves a mark when it runs.)
set(tree "${WORK_DIR}/tree")
file(WRITE "${tree}/tools/cc" "#!/bin/sh\ntouch '${tree}/ran'\nexec '${GXX}' \"$@\"\n")
file(CHMOD "${tree}/tools/cc" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE "${tree}/compile_commands.json" "[{\"directory\": \"${tree}\",
  \"file\": \"${units}/precompiled_user.cpp\", \"arguments\": [\"./tools/cc\"${includes},
    \"-include\", \"${units}/precompiled.h\", \"-c\", \"${units}/precompiled_user.cpp\"]}]\n")
set(wrong_call "${units}/precompiled_user.cpp:5:60: error: argument 2 of '%d'")
execute_process(COMMAND "${CHECKER}" -p "${tree}" --verbose ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "${wrong_call}" at)
if(NOT status EQUAL 1 OR at EQUAL -1 OR EXISTS "${tree}/ran"
   OR NOT err MATCHES "note: did not run './tools/cc'")
  message(FATAL_ERROR "a program of the tree: status ${status}, run: ${tree}/ran:\n${out}${err}")
endif()
execute_process(COMMAND "${CHECKER}" -p "${tree}" "--query-driver=/nowhere/*,${tree}/tools/*"
    ${limit}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "${wrong_call}" at)
if(NOT status EQUAL 1 OR at EQUAL -1 OR NOT EXISTS "${tree}/ran")
  message(FATAL_ERROR "a program of the tree, named by --query-driver: status ${status}, not run:\n${out}${err}")
endif()

# What a compiler says of itself is kept in the cache with the results, and
# asked again when the compiler's program changes or the entry is damaged;
# the answer stays the same.
set(facts_cache "${WORK_DIR}/facts-cache")
file(REMOVE_RECURSE "${facts_cache}")
# check_asking(<case> <asked>): a run on the cache; the compiler ran or not.
function(check_asking case asked)
  file(REMOVE "${tree}/ran")
  execute_process(COMMAND "${CHECKER}" -p "${tree}" "--query-driver=${tree}/tools/*"
      "--cache-dir=${facts_cache}" ${limit}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "${wrong_call}" at)
  set(ran NO)
  if(EXISTS "${tree}/ran")
    set(ran YES)
  endif()
  if(NOT status EQUAL 1 OR at EQUAL -1 OR NOT ran STREQUAL asked)
    message(FATAL_ERROR "the compiler's facts kept, ${case}: status ${status}, compiler run: "
      "${ran}, not ${asked}:\n${out}${err}")
  endif()
endfunction()
check_asking("first run" YES)
check_asking("second run" NO)
file(APPEND "${tree}/tools/cc" "# another version\n")
check_asking("the compiler changed" YES)
check_asking("and kept again" NO)
file(GLOB facts_entries "${facts_cache}/compilers/*")
foreach(entry IN LISTS facts_entries)
  file(WRITE "${entry}" "mmlib-format-check compiler facts 1\nstandard -std=c++98\ndigest 0\n")
endforeach()
check_asking("its entry damaged" YES)
check_asking("and written again" NO)

# A command that loads a plugin into the compiler (-fplugin=, as GCC and
# clang read it): code the database names, loaded neither by the driver
# asked nor by the parse. (The plugin leaves a mark when it is loaded.)
if(CC)
  set(plugin "${WORK_DIR}/plugin")
  file(WRITE "${plugin}/marker.c" "#include <stdio.h>
__attribute__((constructor)) static void mark(void) {
  FILE* mark = fopen(\"${plugin}/loaded\", \"w\");
  if (mark) fclose(mark);
}\n")
  execute_process(COMMAND "${CC}" -shared -fPIC -o "${plugin}/marker.so" "${plugin}/marker.c"
    COMMAND_ERROR_IS_FATAL ANY)
  file(WRITE "${plugin}/compile_commands.json" "[{\"directory\": \"${plugin}\",
  \"file\": \"${units}/clean_unit.cpp\", \"arguments\": [\"${GXX}\"${includes},
    \"-fplugin=${plugin}/marker.so\", \"-Xclang\", \"-load\", \"-Xclang\", \"${plugin}/marker.so\",
    \"-c\", \"${units}/clean_unit.cpp\"]}]\n")
  execute_process(COMMAND "${CHECKER}" -p "${plugin}" --verbose ${limit}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR EXISTS "${plugin}/loaded"
     OR NOT err MATCHES "note: dropped '-fplugin=${plugin}/marker.so': the check loads no plugin")
    message(FATAL_ERROR "a plugin: status ${status}, loaded: ${plugin}/loaded:\n${out}${err}")
  endif()
endif()

message(STATUS "${EXPECT_COUNT} findings at their columns; ${unknown} and ${unknown_in_file} dropped once each; cross targets: ${CROSS_GXX}")
