# FindWenloLib.cmake: finds the platform library libWenloLib.so and its headers.
# SPDX-License-Identifier: MIT
#
# For building against the real platform instead of the stand-in.
#
# Looks in WenloLib_ROOT (a CMake or environment variable) and only there when
# it is set, as given also when cross-compiling, otherwise in the system's
# default places (under the target's roots when cross-compiling):
#   headers  <root>/include, <root>/Base64/include or <root>
#   library  <root>/lib, <root>/lib64, <root>/Base64 or <root>
#
# Imported targets:
#   WenloLib::headers   the include directory alone (INTERFACE)
#   WenloLib::WenloLib  libWenloLib.so, with the headers
# WenloLib_NOT_FOUND_ADVICE, when set, is what the failure message tells the
# reader to do instead of this module's advice to someone building libMMLib
# (libMMLib's package configuration sets it for the package's consumers).
#
# Variables: WenloLib_FOUND, WenloLib_INCLUDE_DIR, WenloLib_LIBRARY, the
# conventional WenloLib_INCLUDE_DIRS and WenloLib_LIBRARIES, and
# WenloLib_ROOT_DIR, the absolute root searched (empty: the default places).
#
# libMMLib's copy of this module is installed beside its package
# configuration, which uses it to find the same platform library again.

set(_wenlolib_root "")
if(WenloLib_ROOT)
  set(_wenlolib_root "${WenloLib_ROOT}")
elseif(DEFINED ENV{WenloLib_ROOT} AND NOT "$ENV{WenloLib_ROOT}" STREQUAL "")
  set(_wenlolib_root "$ENV{WenloLib_ROOT}")
endif()
if(_wenlolib_root)
  get_filename_component(_wenlolib_root "${_wenlolib_root}" ABSOLUTE)
  # The root is searched as given. A cross toolchain's find-root mode ONLY
  # would otherwise re-root it under the target's root, where a platform
  # directory named on the command line never is.
  set(_wenlolib_where PATHS "${_wenlolib_root}" NO_DEFAULT_PATH CMAKE_FIND_ROOT_PATH_BOTH)
else()
  set(_wenlolib_where)
endif()

# The results are cached; a different root invalidates them.
if(DEFINED _WenloLib_SEARCHED_ROOT AND NOT _WenloLib_SEARCHED_ROOT STREQUAL _wenlolib_root)
  unset(WenloLib_INCLUDE_DIR CACHE)
  unset(WenloLib_LIBRARY CACHE)
endif()
set(_WenloLib_SEARCHED_ROOT "${_wenlolib_root}" CACHE INTERNAL "WenloLib_ROOT of the last search")

find_path(WenloLib_INCLUDE_DIR NAMES EvEvent.h
  ${_wenlolib_where} PATH_SUFFIXES include Base64/include
  DOC "Directory of the platform headers EvEvent.h and EvDebug.h")
# The platform's file name exactly: a shared library without version suffix.
find_library(WenloLib_LIBRARY NAMES libWenloLib.so
  ${_wenlolib_where} PATH_SUFFIXES lib lib64 Base64
  DOC "The platform library libWenloLib.so")

# EvEvent.h includes EvDebug.h: both must be there.
set(WenloLib_EVDEBUG_HEADER "WenloLib_EVDEBUG_HEADER-NOTFOUND")
if(WenloLib_INCLUDE_DIR AND EXISTS "${WenloLib_INCLUDE_DIR}/EvDebug.h")
  set(WenloLib_EVDEBUG_HEADER "${WenloLib_INCLUDE_DIR}/EvDebug.h")
endif()

if(_wenlolib_root)
  set(_wenlolib_looked_in "WenloLib_ROOT=${_wenlolib_root}")
else()
  set(_wenlolib_looked_in "the system's default paths (WenloLib_ROOT is not set)")
endif()
set(_wenlolib_missing)
if(NOT WenloLib_INCLUDE_DIR)
  list(APPEND _wenlolib_missing "EvEvent.h")
endif()
if(NOT WenloLib_EVDEBUG_HEADER)
  list(APPEND _wenlolib_missing "EvDebug.h")
endif()
if(NOT WenloLib_LIBRARY)
  list(APPEND _wenlolib_missing "libWenloLib.so")
endif()
list(JOIN _wenlolib_missing ", " _wenlolib_missing)
if(WenloLib_NOT_FOUND_ADVICE)
  set(_wenlolib_advice "${WenloLib_NOT_FOUND_ADVICE}")
else()
  string(CONCAT _wenlolib_advice "Set WenloLib_ROOT to the platform library's directory, or "
    "configure libMMLib with -DMMLIB_PLATFORM_STANDIN=ON to build the stand-in.")
endif()
# Every place searched, as the searches above take them, so that the reader
# can put the files in any of them.
string(CONCAT _wenlolib_reason
  "found no ${_wenlolib_missing} in ${_wenlolib_looked_in}, searched for EvEvent.h and "
  "EvDebug.h in include/ and Base64/include/, for libWenloLib.so in lib/, lib64/ and Base64/ "
  "(and in the root itself). " "${_wenlolib_advice}")

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(WenloLib
  REQUIRED_VARS WenloLib_LIBRARY WenloLib_INCLUDE_DIR WenloLib_EVDEBUG_HEADER
  REASON_FAILURE_MESSAGE "${_wenlolib_reason}")

if(WenloLib_FOUND)
  set(WenloLib_INCLUDE_DIRS "${WenloLib_INCLUDE_DIR}")
  set(WenloLib_ROOT_DIR "${_wenlolib_root}")
  set(WenloLib_LIBRARIES WenloLib::WenloLib)
  if(NOT TARGET WenloLib::headers)
    add_library(WenloLib::headers INTERFACE IMPORTED)
    set_target_properties(WenloLib::headers PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${WenloLib_INCLUDE_DIR}")
  endif()
  if(NOT TARGET WenloLib::WenloLib)
    add_library(WenloLib::WenloLib SHARED IMPORTED)
    set_target_properties(WenloLib::WenloLib PROPERTIES
      IMPORTED_LOCATION "${WenloLib_LIBRARY}"
      INTERFACE_LINK_LIBRARIES WenloLib::headers)
  endif()
endif()
mark_as_advanced(WenloLib_INCLUDE_DIR WenloLib_LIBRARY)

unset(_wenlolib_root)
unset(_wenlolib_where)
unset(_wenlolib_looked_in)
unset(_wenlolib_advice)
unset(_wenlolib_missing)
unset(_wenlolib_reason)
