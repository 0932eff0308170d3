# check_kit.cmake: checks what the test kit's libWenloLib.so exports.
# SPDX-License-Identifier: MIT
#
# The platform's classes, the kit's exception and the boundary's C tables, and
# no other function of the kit's own. A test program may be built in another
# mode of the C++ library (-D_GLIBCXX_DEBUG, -D_GLIBCXX_USE_CXX11_ABI=0), where
# std types have other layouts under the same mangled names: none may cross. The
# one std type allowed is the std::string of EvDebug::initialize, the platform's
# own signature, which only libMMLib calls.
#   LIBRARY  the kit's libWenloLib.so
#   NM       the target's nm (default: nm)
cmake_minimum_required(VERSION 3.25)
if(NOT NM)
  set(NM nm)
endif()
execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
  OUTPUT_VARIABLE defined RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed: ${err}")
endif()
string(REGEX REPLACE "[0-9a-f]+ [A-Za-z] " "" defined "${defined}")
string(REPLACE "\n" ";" symbols "${defined}")
list(FILTER symbols EXCLUDE REGEX "^$")

set(allowed
  "^(EvEvent|EvDebug|EvDebugFileInstance)::"
  "^(vtable|typeinfo|typeinfo name) for EvEvent$"
  "^mmlib::testing::HandOffFailure::"
  "^(vtable|typeinfo|typeinfo name) for mmlib::testing::HandOffFailure$"
  "^mmlib_testing_kit_v1$"
  "^mmlib_testing_kit_controls_v1$")
set(unexpected "")
foreach(symbol IN LISTS symbols)
  set(ok FALSE)
  foreach(pattern IN LISTS allowed)
    if(symbol MATCHES "${pattern}")
      set(ok TRUE)
    endif()
  endforeach()
  if(symbol MATCHES "std::" AND NOT symbol MATCHES "^EvDebug::initialize\\(")
    set(ok FALSE)
  endif()
  if(NOT ok)
    string(APPEND unexpected "  ${symbol}\n")
  endif()
endforeach()
if(NOT unexpected STREQUAL "")
  message(FATAL_ERROR "the test kit exports what it must not:\n${unexpected}")
endif()
foreach(table mmlib_testing_kit_v1 mmlib_testing_kit_controls_v1)
  if(NOT table IN_LIST symbols)
    message(FATAL_ERROR "the test kit does not export ${table}:\n${defined}")
  endif()
endforeach()
