# The public headers (the test kit's too) compile on their own and together,
# as C++11 and later standards, with -Wall -Wextra -pedantic -Werror, with and
# without MMLIB_CHECK_FORMATS.
#   COMPILER_NAME  g++ or clang++, looked up on the PATH, or a compiler's path
#   COMPILER_FLAGS options it needs for the target (clang's --target), or empty
#   INCLUDE_DIRS   the library's, the kit's and the platform's include directories, '|'-separated
#   WORK_DIR       scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(COMPILER ${COMPILER_NAME})

file(REMOVE_RECURSE "${WORK_DIR}")
mmlib_include_flags(include_flags "${INCLUDE_DIRS}")

# Each header first in its translation unit, so that it must bring everything
# it needs itself; then both in either order.
set(units MMDebug MMAlertObject debug_then_alert alert_then_debug MMLibTesting MMLibLog)
set(MMLibTesting_includes MMLibTesting.h)
set(MMLibLog_includes MMLibLog.h)
set(MMDebug_includes MMDebug.h)
set(MMAlertObject_includes MMAlertObject.h)
set(debug_then_alert_includes MMDebug.h MMAlertObject.h)
set(alert_then_debug_includes MMAlertObject.h MMDebug.h)
foreach(unit IN LISTS units)
  set(text "")
  foreach(header IN LISTS ${unit}_includes)
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  file(WRITE "${WORK_DIR}/${unit}.cpp" "${text}")
endforeach()

set(count 0)
foreach(standard 11 14 17 20)
  foreach(checks "" -DMMLIB_CHECK_FORMATS)
    foreach(unit IN LISTS units)
      mmlib_run("${COMPILER_NAME} -std=c++${standard} ${checks} on ${unit}.cpp" ERROR diagnostics
        COMMAND ${COMPILER} ${COMPILER_FLAGS} -std=c++${standard} -Wall -Wextra -pedantic -Werror ${checks}
          ${include_flags} -fsyntax-only "${WORK_DIR}/${unit}.cpp")
      if(NOT diagnostics STREQUAL "")
        message(FATAL_ERROR "${COMPILER_NAME} -std=c++${standard} ${checks} on ${unit}.cpp:\n${diagnostics}")
      endif()
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
endforeach()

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
