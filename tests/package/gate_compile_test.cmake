# gate_compile_test.cmake: the call-site gate's macros, compiled in every standard and use.
# SPDX-License-Identifier: MIT
#
# Every one of them in the places a program puts them, clean under strict
# warnings as C++11 to C++20, plain, with MMLIB_CHECK_FORMATS and with
# MMLIB_LOG_MAX_LEVEL; as C++98 the header stops with its own message; each
# wrong use (a missing semicolon, the macro as a value) fails to compile at its
# line; and a message above MMLIB_LOG_MAX_LEVEL leaves no reference to what it
# calls, even unoptimised.
#   COMPILER_NAME  g++ or clang++, looked up on the PATH, or a compiler's path
#   COMPILER_FLAGS options it needs for the target (clang's --target), or empty
#   INCLUDE_DIRS   the library's and the platform's include directories, '|'-separated
#   GATE_DIR       tests/package/gate
#   WORK_DIR       scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(COMPILER ${COMPILER_NAME})

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
mmlib_include_flags(include_flags "${INCLUDE_DIRS}")
set(compile ${COMPILER} ${COMPILER_FLAGS} ${include_flags})
set(strict -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)

set(count 0)
foreach(standard 11 14 17 20)
  foreach(variant "" -DMMLIB_CHECK_FORMATS -DMMLIB_LOG_MAX_LEVEL=2)
    foreach(source every_macro.cpp statement_cases.cpp)
      set(what "${COMPILER_NAME} -std=c++${standard} ${variant} on ${source}")
      mmlib_run("${what}" ERROR diagnostics COMMAND ${compile} -std=c++${standard} ${strict}
        ${variant} -fsyntax-only "${GATE_DIR}/${source}")
      if(NOT diagnostics STREQUAL "")
        message(FATAL_ERROR "${what}:\n${diagnostics}")
      endif()
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
endforeach()

# expect_failure(<what> <expected diagnostic regex> <compiler argument>...)
function(expect_failure what expected)
  message(STATUS "${what}, which must fail")
  execute_process(COMMAND ${compile} ${ARGN} -fsyntax-only
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE diagnostics)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${what} compiled")
  endif()
  if(NOT diagnostics MATCHES "${expected}")
    message(FATAL_ERROR "${what} failed, but not with '${expected}':\n${diagnostics}")
  endif()
endfunction()

expect_failure("MMLibLog.h as C++98" "MMLibLog.h needs C\\+\\+11 or later"
  -std=c++98 "${GATE_DIR}/every_macro.cpp")
# The wrong use's own line is the first one in error.
file(STRINGS "${GATE_DIR}/statement_cases.cpp" lines)
foreach(case 1 2 3)
  set(number 0)
  set(in_case OFF)
  set(line_of_use "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#(el)?if WRONG_USE == ${case}$")
      set(in_case ON)
    elseif(in_case AND line MATCHES "^  MMLIB_LOG|= \\(MMLIB_LOG")
      set(line_of_use ${number})
      break()
    endif()
  endforeach()
  # A missing semicolon is reported where the next statement starts.
  if(case EQUAL 2)
    set(expected_lines "${line_of_use}")
  else()
    math(EXPR next "${line_of_use} + 1")
    set(expected_lines "(${line_of_use}|${next})")
  endif()
  # C++20 adds the format check to the same macros.
  foreach(standard 11 20)
    expect_failure("statement_cases.cpp with WRONG_USE=${case} as C++${standard}"
      "statement_cases\\.cpp:${expected_lines}:[0-9]+: error:"
      -std=c++${standard} -DWRONG_USE=${case} "${GATE_DIR}/statement_cases.cpp")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()

# C++11, and C++20 with the compile-time format check.
foreach(standard 11 20)
  set(object "${WORK_DIR}/removed_message_${standard}.o")
  mmlib_run("${COMPILER_NAME} -std=c++${standard} -O0 on removed_message.cpp" COMMAND ${compile}
    -std=c++${standard} ${strict} -O0 -c "${GATE_DIR}/removed_message.cpp" -o "${object}")
  # What the target's ABI references anyway (PowerPC's .TOC.) aside.
  mmlib_run("nm" OUTPUT undefined COMMAND ${NM} -u "${object}")
  if(undefined MATCHES "onlyInRemovedMessages|getDebugLevel|MMDebug|steady_clock|clock_gettime")
    message(FATAL_ERROR "messages above MMLIB_LOG_MAX_LEVEL left references behind (C++${standard}):\n${undefined}")
  endif()
endforeach()
message(STATUS "${count} uses of the gate compiled or failed as they must with ${COMPILER}")
