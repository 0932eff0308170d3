# check_library.cmake: checks libMMLib's dynamic section and its exported symbols.
# SPDX-License-Identifier: MIT
#   LIBRARY   the built libMMLib.so
#   PLATFORM  the built stand-in libWenloLib.so
#   EXPECTED  the demangled exports, one a line
#   VA_LIST_PROBE  an object file defining mmlib_va_list_probe(va_list)
#   NM, READELF    the target's binutils (default: nm and readelf)
cmake_minimum_required(VERSION 3.25)
if(NOT NM)
  set(NM nm)
endif()
if(NOT READELF)
  set(READELF readelf)
endif()

function(run_tool output)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${err}")
  endif()
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

function(expect_line text regex what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no line matches '${regex}' in\n${text}")
  endif()
endfunction()

# Dynamic section: SONAME, NEEDED, RUNPATH (not the older RPATH).
run_tool(dynamic ${READELF} -d ${LIBRARY})
expect_line("${dynamic}" "\\(SONAME\\)[^\n]*\\[libMMLib\\.so\\.1\\]" "SONAME")
expect_line("${dynamic}" "\\(NEEDED\\)[^\n]*\\[libWenloLib\\.so\\]" "NEEDED")
expect_line("${dynamic}" "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN:\\$ORIGIN/\\.\\./Base64\\]" "RUNPATH")
if(dynamic MATCHES "\\(RPATH\\)")
  message(FATAL_ERROR "libMMLib carries an RPATH instead of a RUNPATH:\n${dynamic}")
endif()

run_tool(platform_dynamic ${READELF} -d ${PLATFORM})
expect_line("${platform_dynamic}" "\\(SONAME\\)[^\n]*\\[libWenloLib\\.so\\]" "platform SONAME")

# Exports: exactly the expected list. The symbol kind is not compared: an
# exported function is T on most targets, but D on powerpc64 (ELFv1), where
# the dynamic symbol is the function's descriptor.
run_tool(defined ${NM} -D --defined-only -C ${LIBRARY})
string(REGEX REPLACE "[0-9a-f]+ [A-Za-z] " "" defined "${defined}")
string(REPLACE "\n" ";" actual "${defined}")
list(FILTER actual EXCLUDE REGEX "^$")
list(SORT actual)
file(STRINGS ${EXPECTED} expected REGEX "^[^#]")
list(SORT expected)
if(NOT actual STREQUAL expected)
  set(extra ${actual})
  list(REMOVE_ITEM extra ${expected})
  set(missing ${expected})
  list(REMOVE_ITEM missing ${actual})
  string(REPLACE ";" "\n  " extra "${extra}")
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "libMMLib's exports differ.\nUnexpected:\n  ${extra}\nMissing:\n  ${missing}")
endif()

# The platform's classes are imported, never defined here.
foreach(symbol IN LISTS actual)
  if(symbol MATCHES "EvEvent|EvDebug" AND NOT symbol MATCHES "^MMDebug::")
    message(FATAL_ERROR "libMMLib defines a platform symbol: ${symbol}")
  endif()
endforeach()
run_tool(undefined ${NM} -D --undefined-only -C ${LIBRARY})
# This target's spelling of va_list, as its compiler mangles it.
run_tool(probe ${NM} -C ${VA_LIST_PROBE})
if(NOT probe MATCHES "mmlib_va_list_probe\\(([^)\n]+)\\)")
  message(FATAL_ERROR "no mmlib_va_list_probe(va_list) in ${VA_LIST_PROBE}:\n${probe}")
endif()
set(va_list "${CMAKE_MATCH_1}")
foreach(symbol
    "EvEvent::EvEvent()" "EvEvent::~EvEvent()" "EvDebug::getDebugLevel()"
    "EvDebug::getLogId(char const*)" "typeinfo for EvEvent"
    "EvDebug::handleMsgEventDebug_NEW(int, char const*, int, long long, char const*, char const*, ${va_list})"
    "EvDebug::initialize(EvDebugFileInstance*, unsigned int, long long, bool, std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)")
  string(FIND "${undefined}" "${symbol}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "libMMLib does not import ${symbol}:\n${undefined}")
  endif()
endforeach()
list(LENGTH actual count)
message(STATUS "libMMLib exports its ${count} public member symbols and nothing else; "
  "va_list is ${va_list} here")
