# package_test_helpers.cmake: helpers of the package tests, which run as `cmake -P` scripts.
# SPDX-License-Identifier: MIT
#
# Every script gets the outer build's generator, make program, compiler and
# build type:
#   GENERATOR  MAKE_PROGRAM  CXX_COMPILER  BUILD_TYPE
# and, for a cross target, what it takes to build for it and run its programs
# (all empty natively, except NM and READELF):
#   TOOLCHAIN_FILE  the outer build's toolchain file
#   EMULATOR        the command that runs a target program, '|'-separated
#   TARGET_LOADER   the target's dynamic loader
#   NM  READELF     the target's binutils
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
if(NOT NM)
  set(NM nm)
endif()
if(NOT READELF)
  set(READELF readelf)
endif()
# A nested build runs the jobs its test declared to ctest
# (CMAKE_BUILD_PARALLEL_LEVEL, tests/slow_tests.cmake), but no more than the
# processors this process may run on.
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  execute_process(COMMAND nproc OUTPUT_VARIABLE processors OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND processors LESS "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
    set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} ${processors})
  endif()
endif()

# The options that configure a project for the same target as the outer build.
set(MMLIB_TARGET_OPTIONS "")
if(TOOLCHAIN_FILE)
  set(MMLIB_TARGET_OPTIONS "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
endif()

# mmlib_run(<what> [OUTPUT <var>] [ERROR <var>] COMMAND <command>...)
# Runs a command and fails the test, showing its output, when it fails. Says
# what it runs first, so that a long test's log shows where it is.
function(mmlib_run what)
  cmake_parse_arguments(ARG "" "OUTPUT;ERROR" "COMMAND" ${ARGN})
  message(STATUS "${what}")
  execute_process(COMMAND ${ARG_COMMAND}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(JOIN ARG_COMMAND " " command)
    message(FATAL_ERROR "${what} failed (${rc}):\n  ${command}\n${out}${err}")
  endif()
  if(ARG_OUTPUT)
    set(${ARG_OUTPUT} "${out}" PARENT_SCOPE)
  endif()
  if(ARG_ERROR)
    set(${ARG_ERROR} "${err}" PARENT_SCOPE)
  endif()
endfunction()

# mmlib_find_tool(<var> <name>)
# Finds a tool on the PATH. Without it the test is skipped (the test's
# SKIP_REGULAR_EXPRESSION matches the message), unless MMLIB_REQUIRE_TOOLS is
# set in the environment, as in CI: then a missing tool fails the test.
macro(mmlib_find_tool var name)
  find_program(${var} ${name})
  if(NOT ${var})
    if("$ENV{MMLIB_REQUIRE_TOOLS}")
      message(FATAL_ERROR "${name} is not on the PATH, and MMLIB_REQUIRE_TOOLS is set")
    endif()
    message(STATUS "MMLIB_TEST_SKIPPED: ${name} is not on the PATH")
    return()
  endif()
endmacro()

# mmlib_pkg_config(<var> <argument>...)
# Runs pkg-config (PKG_CONFIG, from mmlib_find_tool) with the arguments and
# returns what it printed, without the closing newline.
function(mmlib_pkg_config var)
  mmlib_run("pkg-config ${ARGN}" OUTPUT out COMMAND ${PKG_CONFIG} ${ARGN})
  string(STRIP "${out}" out)
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# mmlib_include_flags(<var> <directories>)
# Turns the '|'-separated include directories that the tests are given (a
# list would not survive the test's command line) into -I options.
function(mmlib_include_flags var directories)
  string(REPLACE "|" ";" directories "${directories}")
  list(TRANSFORM directories PREPEND "-I")
  set(${var} "${directories}" PARENT_SCOPE)
endfunction()

# mmlib_configure_and_build(<source dir> <binary dir> [<cache option>...])
# Configures a project from scratch the way the outer build is configured,
# then builds it. Returns the configure output in MMLIB_CONFIGURE_OUTPUT.
function(mmlib_configure_and_build source binary)
  file(REMOVE_RECURSE "${binary}")
  mmlib_run("configuring ${source}" OUTPUT out COMMAND
    ${CMAKE_COMMAND} -S "${source}" -B "${binary}" -G "${GENERATOR}"
      "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
      "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" ${MMLIB_TARGET_OPTIONS} ${ARGN})
  mmlib_run("building ${source}" COMMAND ${CMAKE_COMMAND} --build "${binary}")
  set(MMLIB_CONFIGURE_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

# mmlib_package_options(<var> <prefix>)
# The options that make find_package() look for packages in an installed
# prefix. A cross toolchain finds packages only under its target roots, so
# there the prefix becomes one of them, as a user's staged target prefix does.
function(mmlib_package_options var prefix)
  set(options "-DCMAKE_PREFIX_PATH=${prefix}")
  if(TOOLCHAIN_FILE)
    list(APPEND options "-DCMAKE_FIND_ROOT_PATH=${prefix}")
  endif()
  set(${var} "${options}" PARENT_SCOPE)
endfunction()

# mmlib_run_program(<var> <program> [<argument>...])
# Runs a program of the layer as a user would (through the emulator on a
# cross target), with the loader's and the stand-in's environment variables
# unset so that only the RUNPATHs find the libraries and the program picks its
# own debug level. Returns what it wrote to standard error, where the stand-in
# logs; it must write nothing else.
function(mmlib_run_program var program)
  mmlib_run_program_in_(err "--unset=LD_LIBRARY_PATH" "${program}" ${ARGN})
  set(${var} "${err}" PARENT_SCOPE)
endfunction()

# mmlib_run_program_on_path(<var> <library path> <program> [<argument>...])
# As mmlib_run_program, with LD_LIBRARY_PATH set to <library path>: a test
# program must still run on the kit when the platform's directory is on it.
function(mmlib_run_program_on_path var library_path program)
  mmlib_run_program_in_(err "LD_LIBRARY_PATH=${library_path}" "${program}" ${ARGN})
  set(${var} "${err}" PARENT_SCOPE)
endfunction()

# The two above: <loader setting> is the `cmake -E env` argument for
# LD_LIBRARY_PATH.
function(mmlib_run_program_in_ var loader_setting program)
  mmlib_run("running ${program} (${loader_setting})" OUTPUT out ERROR err
    COMMAND ${CMAKE_COMMAND} -E env "${loader_setting}" --unset=WENLO_DEBUG_LEVEL
      ${EMULATOR} "${program}" ${ARGN})
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${program} wrote to standard output:\n${out}")
  endif()
  set(${var} "${err}" PARENT_SCOPE)
endfunction()

# mmlib_expect_kit_search_path(<what> <program> <kit directory>)
# The program's search path starts with the kit's directory and is a
# DT_RPATH, which the loader reads before LD_LIBRARY_PATH; a DT_RUNPATH
# beside it would make the loader ignore it.
function(mmlib_expect_kit_search_path what program kit_dir)
  mmlib_run("readelf" OUTPUT dynamic COMMAND ${READELF} -d "${program}")
  mmlib_expect_contains("${what}'s dependencies" "${dynamic}" "[libWenloLib.so]")
  if(NOT dynamic MATCHES "\\(RPATH\\)[^\n]*\\[${kit_dir}:")
    message(FATAL_ERROR "${what}'s DT_RPATH does not start with ${kit_dir}:\n${dynamic}")
  endif()
  if(dynamic MATCHES "\\(RUNPATH\\)")
    message(FATAL_ERROR "${what} carries a DT_RUNPATH, which overrides its DT_RPATH:\n${dynamic}")
  endif()
endfunction()

# mmlib_list_dependencies(<var> <library>)
# What the loader resolves the library's dependencies to, with no
# LD_LIBRARY_PATH: ldd natively, the target's loader's --list under the
# emulator on a cross target. The same "name => path" lines either way.
function(mmlib_list_dependencies var library)
  if(EMULATOR)
    if(NOT EXISTS "${TARGET_LOADER}")
      message(FATAL_ERROR "the target's loader '${TARGET_LOADER}' does not exist: "
        "the toolchain file sets MMLIB_TARGET_LOADER")
    endif()
    set(list_command ${EMULATOR} "${TARGET_LOADER}" --list)
  else()
    set(list_command ldd)
  endif()
  mmlib_run("listing the dependencies of ${library}" OUTPUT out COMMAND
    ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${list_command} "${library}")
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# mmlib_expect_text(<what> <actual text> <file of the expected text>)
function(mmlib_expect_text what actual expected_file)
  file(READ "${expected_file}" expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}: expected\n${expected}\nbut got\n${actual}")
  endif()
endfunction()

# mmlib_expect_contains(<what> <text> <literal>)
function(mmlib_expect_contains what text literal)
  string(FIND "${text}" "${literal}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no '${literal}' in\n${text}")
  endif()
endfunction()

# mmlib_expect_cached(<binary dir> <variable> <value>)
# Checks a value in a configured build's cache.
function(mmlib_expect_cached binary variable value)
  load_cache("${binary}" READ_WITH_PREFIX cached_ ${variable})
  if(NOT cached_${variable} STREQUAL value)
    message(FATAL_ERROR "${binary}: ${variable} is '${cached_${variable}}', not '${value}'")
  endif()
endfunction()
