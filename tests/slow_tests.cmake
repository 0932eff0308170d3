# slow_tests.cmake: the properties of the tests that build, install or compile the project again.
# SPDX-License-Identifier: MIT

# They carry the label "slow": the default test preset leaves them out, the
# full one runs them. A test that runs a nested configure and build takes
# JOBS processors (MMLIB_NESTED_BUILD_JOBS unless given) from ctest's
# parallel level, and its nested `cmake --build` runs that many jobs
# (CMAKE_BUILD_PARALLEL_LEVEL, at most the processors the test may use:
# package_test_helpers.cmake): ctest -j N then runs about N compilers at once,
# where each nested Ninja would otherwise start one per core on top of ctest's
# own tests. A compile matrix runs one compiler at a time and takes one
# processor. A test that only reads an install of this build is quick, but
# needs the install.
#
# Their timeouts are for two busy cores: a nested build of the library with
# its tests took nine minutes there, a compile matrix eight.
set(MMLIB_NESTED_BUILD_JOBS 2)

# mmlib_slow_tests(NESTED_BUILD [JOBS <n>] <test>...)
# mmlib_slow_tests(COMPILES|ON_INSTALL <test>...)
function(mmlib_slow_tests kind)
  cmake_parse_arguments(ARG "" "JOBS" "" ${ARGN})
  set(tests ${ARG_UNPARSED_ARGUMENTS})
  set_property(TEST ${tests} APPEND PROPERTY LABELS slow)
  if(kind STREQUAL "NESTED_BUILD")
    if(NOT ARG_JOBS)
      set(ARG_JOBS ${MMLIB_NESTED_BUILD_JOBS})
    endif()
    set_property(TEST ${tests} PROPERTY PROCESSORS ${ARG_JOBS})
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "CMAKE_BUILD_PARALLEL_LEVEL=set:${ARG_JOBS}")
    set_property(TEST ${tests} PROPERTY TIMEOUT 3600)
  elseif(kind STREQUAL "COMPILES")
    set_property(TEST ${tests} PROPERTY TIMEOUT 1800)
  elseif(NOT kind STREQUAL "ON_INSTALL")
    message(FATAL_ERROR "mmlib_slow_tests: NESTED_BUILD, COMPILES or ON_INSTALL, not '${kind}'")
  endif()
endfunction()
