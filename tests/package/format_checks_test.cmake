# format_checks_test.cmake: MMLIB_CHECK_FORMATS makes GCC and Clang check each call's arguments.
# SPDX-License-Identifier: MIT
#
# Defined before MMDebug.h is included, it has each call's arguments checked
# against its format; without it the same calls compile silently. Either way the
# same symbols are referenced and defined.
#   COMPILER_NAME    g++ or clang++, looked up on the PATH, or a compiler's path
#   COMPILER_FLAGS   options it needs for the target (clang's --target), or empty
#   INCLUDE_DIRS     the library's and the platform's include directories, '|'-separated
#   CALLS_SOURCE     format_calls.cpp
#   LIBRARY_SOURCE   src/logging/MMDebug.cpp
#   WORK_DIR         scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(COMPILER ${COMPILER_NAME})

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
mmlib_include_flags(include_flags "${INCLUDE_DIRS}")
set(compile ${COMPILER} ${COMPILER_FLAGS} -std=c++11 ${include_flags} -c "${CALLS_SOURCE}")

# The numbers of the lines marked in the source. Semicolons are masked so that
# the lines can be a CMake list.
file(READ "${CALLS_SOURCE}" source)
string(REPLACE ";" "<semicolon>" source "${source}")
string(REPLACE "\n" ";" lines "${source}")
set(marked)
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "// format warning expected$")
    list(APPEND marked ${number})
  endif()
endforeach()

# Returns the sorted line numbers of `kind` diagnostics (warning or error)
# in the calls source, and fails on any such diagnostic that is not a format
# check's.
function(diagnosed_lines var kind diagnostics)
  set(found)
  string(REGEX MATCHALL "format_calls\\.cpp:[0-9]+:[0-9]+: ${kind}: [^\n]*" hits "${diagnostics}")
  foreach(hit IN LISTS hits)
    if(NOT hit MATCHES "\\[-W(error[=,]-?W?)?format")
      message(FATAL_ERROR "a diagnostic that is not a format check's:\n${hit}")
    endif()
    string(REGEX REPLACE "^format_calls\\.cpp:([0-9]+):.*" "\\1" line "${hit}")
    list(APPEND found ${line})
  endforeach()
  list(REMOVE_DUPLICATES found)
  list(SORT found COMPARE NATURAL)
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# With the checks: a warning on every marked line and on no other.
mmlib_run("compiling with MMLIB_CHECK_FORMATS" ERROR diagnostics COMMAND
  ${compile} -DMMLIB_CHECK_FORMATS -Wall -Wextra -o "${WORK_DIR}/checked.o")
diagnosed_lines(warned warning "${diagnostics}")
if(NOT warned STREQUAL marked)
  message(FATAL_ERROR "format warnings on lines '${warned}' instead of '${marked}':\n${diagnostics}")
endif()

# ... which -Werror=format turns into a failed build.
execute_process(COMMAND ${compile} -DMMLIB_CHECK_FORMATS -Werror=format -o "${WORK_DIR}/failed.o"
  RESULT_VARIABLE rc ERROR_VARIABLE diagnostics)
if(rc EQUAL 0)
  message(FATAL_ERROR "mismatched formats compiled with MMLIB_CHECK_FORMATS and -Werror=format")
endif()
diagnosed_lines(failed error "${diagnostics}")
if(NOT failed STREQUAL marked)
  message(FATAL_ERROR "format errors on lines '${failed}' instead of '${marked}':\n${diagnostics}")
endif()

# Without the checks the same calls compile silently, -Werror=format or not.
mmlib_run("compiling without MMLIB_CHECK_FORMATS" ERROR diagnostics COMMAND
  ${compile} -Wall -Wextra -Werror=format -o "${WORK_DIR}/unchecked.o")
if(NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "diagnostics without MMLIB_CHECK_FORMATS:\n${diagnostics}")
endif()

# The attribute changes no symbol: callers reference, and the library
# defines, the same names with the checks as without.
foreach(checks "" -DMMLIB_CHECK_FORMATS)
  set(suffix "${checks}")
  string(REPLACE "-D" "_" suffix "${suffix}")
  mmlib_run("compiling MMDebug.cpp ${checks}" COMMAND ${COMPILER} ${COMPILER_FLAGS} -std=c++17 ${checks}
    ${include_flags} -fvisibility=hidden -fPIC -c "${LIBRARY_SOURCE}"
    -o "${WORK_DIR}/library${suffix}.o")
endforeach()
foreach(pair "unchecked.o=checked.o" "library.o=library_MMLIB_CHECK_FORMATS.o")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 without)
  list(GET pair 1 with)
  mmlib_run("nm" OUTPUT symbols_without COMMAND ${NM} -P "${WORK_DIR}/${without}")
  mmlib_run("nm" OUTPUT symbols_with COMMAND ${NM} -P "${WORK_DIR}/${with}")
  # Values and sizes may differ; names and kinds may not.
  string(REGEX REPLACE "([^ \n]+ [A-Za-z])[^\n]*" "\\1" symbols_without "${symbols_without}")
  string(REGEX REPLACE "([^ \n]+ [A-Za-z])[^\n]*" "\\1" symbols_with "${symbols_with}")
  if(NOT symbols_without STREQUAL symbols_with)
    message(FATAL_ERROR "MMLIB_CHECK_FORMATS changes the symbols of ${without}:\n"
      "without:\n${symbols_without}\nwith:\n${symbols_with}")
  endif()
  if(NOT symbols_with MATCHES "_ZN7MMDebug")
    message(FATAL_ERROR "${with} holds no MMDebug symbol:\n${symbols_with}")
  endif()
endforeach()
list(LENGTH marked count)
message(STATUS "${COMPILER_NAME}: ${count} mismatched calls warned, the rest compiled silently")
