# The public headers compile on their own and together, as C++11 and later
# standards, with -Wall -Wextra -pedantic -Werror, with and without
# MMLIB_CHECK_FORMATS.
#   COMPILER_NAME  g++ or clang++, looked up on the PATH, or a compiler's path
#   COMPILER_FLAGS options it needs for the target (clang's --target), or empty
#   INCLUDE_DIRS   the library's and the platform's include directories, '|'-separated
#   WORK_DIR       scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(COMPILER ${COMPILER_NAME})

file(REMOVE_RECURSE "${WORK_DIR}")
mmlib_include_flags(include_flags "${INCLUDE_DIRS}")

# Each header first in its translation unit, so that it must bring everything
# it needs itself; then both in either order.
set(units MMDebug MMAlertObject debug_then_alert alert_then_debug)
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
message(STATUS "${count} translation units compiled cleanly with ${COMPILER}")
