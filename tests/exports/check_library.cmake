# Checks libMMLib's dynamic section and its exported symbols.
#   LIBRARY   the built libMMLib.so
#   PLATFORM  the built stand-in libWenloLib.so
#   EXPECTED  the demangled exports, one a line
cmake_minimum_required(VERSION 3.25)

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
run_tool(dynamic readelf -d ${LIBRARY})
expect_line("${dynamic}" "\\(SONAME\\)[^\n]*\\[libMMLib\\.so\\.1\\]" "SONAME")
expect_line("${dynamic}" "\\(NEEDED\\)[^\n]*\\[libWenloLib\\.so\\]" "NEEDED")
expect_line("${dynamic}" "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN:\\$ORIGIN/\\.\\./Base64\\]" "RUNPATH")
if(dynamic MATCHES "\\(RPATH\\)")
  message(FATAL_ERROR "libMMLib carries an RPATH instead of a RUNPATH:\n${dynamic}")
endif()

run_tool(platform_dynamic readelf -d ${PLATFORM})
expect_line("${platform_dynamic}" "\\(SONAME\\)[^\n]*\\[libWenloLib\\.so\\]" "platform SONAME")

# Exports: exactly the expected list.
run_tool(defined nm -D --defined-only -C ${LIBRARY})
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
run_tool(undefined nm -D --undefined-only -C ${LIBRARY})
foreach(symbol
    "EvEvent::EvEvent()" "EvEvent::~EvEvent()" "EvDebug::getDebugLevel()"
    "EvDebug::getLogId(char const*)" "typeinfo for EvEvent"
    "EvDebug::handleMsgEventDebug_NEW(int, char const*, int, long long, char const*, char const*, __va_list_tag*)"
    "EvDebug::initialize(EvDebugFileInstance*, unsigned int, long long, bool, std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)")
  string(FIND "${undefined}" "${symbol}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "libMMLib does not import ${symbol}:\n${undefined}")
  endif()
endforeach()
list(LENGTH actual count)
message(STATUS "libMMLib exports its ${count} public member symbols and nothing else")
