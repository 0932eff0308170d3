# public_headers_test.cmake: the public headers compile alone and together, in every mode.
# SPDX-License-Identifier: MIT
#
# With -Wall -Wextra -pedantic -Werror, with and without MMLIB_CHECK_FORMATS:
# MMDebug.h, MMAlertObject.h, MMLibVersion.h and the platform's as C++98, C++03
# and gnu++98 (with -Wno-long-long: long long is the interface's own 64-bit
# type) and as C++11 to C++23, where clang's -Wsuggest-destructor-override must
# stay quiet too; the test kit's MMLibTesting.h and the call-site gate's
# MMLibLog.h as C++11 to C++23, and before C++11 each stops with its own
# message.
#   COMPILER_NAME  g++ or clang++, looked up on the PATH, or a compiler's path
#   COMPILER_FLAGS options it needs for the target (clang's --target), or empty
#   INCLUDE_DIRS   the library's, the kit's and the platform's include directories, '|'-separated
#   EVERY_MEMBER   every_member.cpp, which uses each public member
#   WORK_DIR       scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(COMPILER ${COMPILER_NAME})

file(REMOVE_RECURSE "${WORK_DIR}")
mmlib_include_flags(include_flags "${INCLUDE_DIRS}")

# Each header first in its translation unit, so that it must bring everything
# it needs itself (MMDebug.h begins with EvEvent.h, which begins with
# EvDebug.h, and MMAlertObject.h with MMLibExport.h); then both in either
# order, and both in use.
set(units MMDebug MMAlertObject MMLibExport debug_then_alert alert_then_debug)
set(MMDebug_includes MMDebug.h)
set(MMAlertObject_includes MMAlertObject.h)
set(MMLibExport_includes MMLibExport.h)
set(debug_then_alert_includes MMDebug.h MMAlertObject.h)
set(alert_then_debug_includes MMAlertObject.h MMDebug.h)
foreach(unit IN LISTS units)
  set(text "")
  foreach(header IN LISTS ${unit}_includes)
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  file(WRITE "${WORK_DIR}/${unit}.cpp" "${text}")
endforeach()
# The headers that need C++11.
set(cxx11_headers MMLibTesting MMLibLog)
foreach(header IN LISTS cxx11_headers)
  file(WRITE "${WORK_DIR}/${header}.cpp" "#include \"${header}.h\"\n")
endforeach()
# The format dialect of the gate's check and the format checker needs C++14.
set(cxx14_headers MMLibFormatDialect)
foreach(header IN LISTS cxx14_headers)
  file(WRITE "${WORK_DIR}/${header}.cpp" "#include \"${header}.h\"\n")
endforeach()
file(COPY_FILE "${EVERY_MEMBER}" "${WORK_DIR}/every_member.cpp")
list(APPEND units every_member)

set(warnings -Wall -Wextra -pedantic -Werror)
set(old_standards c++98 c++03 gnu++98)
set(new_standards c++11 c++14 c++17 c++20 c++2b)
execute_process(COMMAND ${COMPILER} --version OUTPUT_VARIABLE version ERROR_QUIET)
if(version MATCHES "clang")
  set(new_warnings -Wsuggest-destructor-override -Winconsistent-missing-destructor-override)
else()
  set(new_warnings -Wsuggest-override)
endif()

# compile(<standard> <unit> <option>...): fails the test on any diagnostic.
function(compile standard unit)
  mmlib_run("${COMPILER_NAME} -std=${standard} ${ARGN} on ${unit}.cpp" ERROR diagnostics
    COMMAND ${COMPILER} ${COMPILER_FLAGS} -std=${standard} ${warnings} ${ARGN}
      ${include_flags} -fsyntax-only "${WORK_DIR}/${unit}.cpp")
  if(NOT diagnostics STREQUAL "")
    message(FATAL_ERROR "${COMPILER_NAME} -std=${standard} ${ARGN} on ${unit}.cpp:\n${diagnostics}")
  endif()
endfunction()

# MMLIB_CHECK_FORMATS only matters where MMDebug.h is included.
set(format_units ${units})
list(REMOVE_ITEM format_units MMAlertObject)
set(count 0)
foreach(checks "" -DMMLIB_CHECK_FORMATS)
  set(checked_units ${units})
  set(cxx11_units ${cxx11_headers})
  if(checks)
    set(checked_units ${format_units})
    set(cxx11_units MMLibLog)
  endif()
  foreach(standard IN LISTS old_standards)
    foreach(unit IN LISTS checked_units)
      compile(${standard} ${unit} -Wno-long-long ${checks})
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
  foreach(standard IN LISTS new_standards)
    foreach(unit IN LISTS checked_units cxx11_units)
      compile(${standard} ${unit} ${new_warnings} ${checks})
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
endforeach()

foreach(standard c++14 c++17 c++20 c++2b)
  foreach(header IN LISTS cxx14_headers)
    compile(${standard} ${header} ${new_warnings} -Wshadow -Wconversion)
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()

# Each header of the list `headers`, compiled as each standard of the list
# `standards`, stops first with its own error saying that it needs
# C++<needed> (a macro: it counts in the caller's `count`).
macro(expect_own_error_first headers standards needed)
  foreach(header IN LISTS ${headers})
    foreach(standard IN LISTS ${standards})
      message(STATUS "${COMPILER_NAME} -std=${standard} on ${header}.h, which must refuse it")
      execute_process(COMMAND ${COMPILER} ${COMPILER_FLAGS} -std=${standard} ${include_flags}
          -fsyntax-only "${WORK_DIR}/${header}.cpp"
        RESULT_VARIABLE rc ERROR_VARIABLE diagnostics OUTPUT_QUIET)
      string(REGEX MATCH "error: [^\n]*" first_error "${diagnostics}")
      if(rc EQUAL 0 OR NOT first_error MATCHES "${header}.h needs C\\+\\+${needed}")
        message(FATAL_ERROR "${COMPILER_NAME} -std=${standard} on ${header}.h: expected its "
          "own error first, got (${rc}):\n${diagnostics}")
      endif()
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
endmacro()
# Before C++11 each of those headers says what it needs, first; before C++14
# the dialect's does.
set(before_cxx14 ${old_standards} c++11)
expect_own_error_first(cxx14_headers before_cxx14 14)
expect_own_error_first(cxx11_headers old_standards 11)

# MMDebug copies exactly when the platform's EvEvent does: against a platform
# whose EvEvent cannot be copied, the header still compiles and MMDebug is
# not copyable either.
set(platform_variant "${WORK_DIR}/noncopyable_platform")
file(WRITE "${platform_variant}/EvEvent.h" [=[
#ifndef WENLO_EVEVENT_H
#define WENLO_EVEVENT_H
#include "EvDebug.h"
class EvEvent : public EvDebug {
 public:
  EvEvent();
  virtual ~EvEvent();
  EvEvent(const EvEvent&) = delete;
  EvEvent& operator=(const EvEvent&) = delete;
};
#endif
]=])
file(WRITE "${WORK_DIR}/noncopyable.cpp" [=[
#include <type_traits>
#include "MMDebug.h"
static_assert(!std::is_copy_constructible<EvEvent>::value, "the variant's EvEvent is used");
static_assert(!std::is_copy_constructible<MMDebug>::value, "MMDebug copies without its base");
static_assert(!std::is_copy_assignable<MMDebug>::value, "MMDebug assigns without its base");
]=])
mmlib_run("${COMPILER_NAME} on MMDebug.h with a non-copyable EvEvent" ERROR diagnostics
  COMMAND ${COMPILER} ${COMPILER_FLAGS} -std=c++11 -Wall -Wextra -pedantic -Werror
    "-I${platform_variant}" ${include_flags} -fsyntax-only "${WORK_DIR}/noncopyable.cpp")
if(NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "MMDebug.h with a non-copyable EvEvent:\n${diagnostics}")
endif()
math(EXPR count "${count} + 1")
message(STATUS "${count} translation units compiled cleanly with ${COMPILER}")
