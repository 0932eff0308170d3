# MMLibFormatCheckOption.cmake: MMLIB_FORMAT_CHECK: whether to build mmlib-format-check.
# SPDX-License-Identifier: MIT
#
# On by default where libclang's C API is found: the newest of Debian's
# libclang-16-dev, libclang-15-dev and libclang-14-dev that is installed, the
# one MMLIB_LIBCLANG_VERSION names, or another libclang named by
# MMLIB_LIBCLANG_LIBRARY and MMLIB_LIBCLANG_INCLUDE_DIR. The checker runs on
# the build machine, so a cross build leaves it out.
#
# Sets MMLIB_LIBCLANG_LIBRARY, MMLIB_LIBCLANG_INCLUDE_DIR and
# MMLIB_CLANG_RESOURCE_DIR (clang's own headers, stddef.h and the like, which
# libclang needs and, as Debian installs it, does not find by itself), and
# MMLIB_LIBCLANG_VERSION_MAJOR, the major version of the clang found (read
# from its resource directory), which the checker's driver, its packages'
# relations and its tests follow.
set(MMLIB_LIBCLANG_VERSION "" CACHE STRING
  "The major version of libclang to build mmlib-format-check on (16, 15, 14); empty: the newest installed")
set(_mmlib_libclang_versions 16 15 14)
if(NOT MMLIB_LIBCLANG_VERSION STREQUAL "")
  set(_mmlib_libclang_versions ${MMLIB_LIBCLANG_VERSION})
endif()
# Another version asked for than the one found before: everything found for
# that one is found again (a library named by hand at the first configure
# is kept).
if(DEFINED CACHE{_MMLIB_LIBCLANG_VERSION_SEARCHED}
   AND NOT "$CACHE{_MMLIB_LIBCLANG_VERSION_SEARCHED}" STREQUAL "${MMLIB_LIBCLANG_VERSION}")
  foreach(_mmlib_found MMLIB_LIBCLANG_INCLUDE_DIR MMLIB_LIBCLANG_LIBRARY MMLIB_CLANG_RESOURCE_DIR
      MMLIB_CLANG_DRIVER)
    unset(${_mmlib_found} CACHE)
  endforeach()
endif()
set(_MMLIB_LIBCLANG_VERSION_SEARCHED "${MMLIB_LIBCLANG_VERSION}" CACHE INTERNAL
  "MMLIB_LIBCLANG_VERSION when libclang was last looked for")

# Debian's LLVM directories, newest first: the first that holds both the
# header and the library is the one searched, so that the header, the
# library, the resource directory and the driver are all of one clang.
set(_mmlib_llvm_hints "")
set(_mmlib_libclang_names clang)
foreach(_mmlib_version IN LISTS _mmlib_libclang_versions)
  set(_mmlib_llvm "/usr/lib/llvm-${_mmlib_version}")
  if(EXISTS "${_mmlib_llvm}/include/clang-c/Index.h"
     AND (EXISTS "${_mmlib_llvm}/lib/libclang-${_mmlib_version}.so"
          OR EXISTS "${_mmlib_llvm}/lib/libclang.so"))
    set(_mmlib_llvm_hints "${_mmlib_llvm}")
    set(_mmlib_libclang_names clang-${_mmlib_version} clang)
    break()
  endif()
endforeach()

set(_mmlib_libclang_found OFF)
if(NOT CMAKE_CROSSCOMPILING)
  find_path(MMLIB_LIBCLANG_INCLUDE_DIR clang-c/Index.h
    HINTS ${_mmlib_llvm_hints} PATH_SUFFIXES include
    DOC "Directory of libclang's clang-c/Index.h")
  find_library(MMLIB_LIBCLANG_LIBRARY NAMES ${_mmlib_libclang_names}
    HINTS ${_mmlib_llvm_hints} PATH_SUFFIXES lib
    DOC "libclang, the C API of clang's front end")
  if(MMLIB_LIBCLANG_INCLUDE_DIR AND MMLIB_LIBCLANG_LIBRARY AND NOT MMLIB_CLANG_RESOURCE_DIR)
    # The resource directory of the same clang: lib/clang/<version> beside the
    # library (16: lib/clang/16, 14: lib/clang/14.0.6), else what its clang
    # program says.
    get_filename_component(_mmlib_libclang_dir "${MMLIB_LIBCLANG_LIBRARY}" DIRECTORY)
    file(GLOB _mmlib_resource_headers "${_mmlib_libclang_dir}/clang/*/include/stddef.h")
    if(_mmlib_resource_headers)
      list(GET _mmlib_resource_headers 0 _mmlib_stddef)
      get_filename_component(_mmlib_resource_dir "${_mmlib_stddef}" DIRECTORY)
      get_filename_component(_mmlib_resource_dir "${_mmlib_resource_dir}" DIRECTORY)
    else()
      find_program(_mmlib_clang NAMES clang HINTS ${_mmlib_libclang_dir}/../bin NO_DEFAULT_PATH)
      if(_mmlib_clang)
        execute_process(COMMAND ${_mmlib_clang} -print-resource-dir
          OUTPUT_VARIABLE _mmlib_resource_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      endif()
      unset(_mmlib_clang CACHE)
    endif()
    if(_mmlib_resource_dir AND EXISTS "${_mmlib_resource_dir}/include/stddef.h")
      set(MMLIB_CLANG_RESOURCE_DIR "${_mmlib_resource_dir}" CACHE PATH
        "clang's resource directory (its builtin headers), for mmlib-format-check")
    endif()
  endif()
  if(MMLIB_LIBCLANG_INCLUDE_DIR AND MMLIB_LIBCLANG_LIBRARY AND MMLIB_CLANG_RESOURCE_DIR)
    set(_mmlib_libclang_found ON)
    # The resource directory is named after clang's version.
    get_filename_component(_mmlib_resource_name "${MMLIB_CLANG_RESOURCE_DIR}" NAME)
    string(REGEX MATCH "^[0-9]+" MMLIB_LIBCLANG_VERSION_MAJOR "${_mmlib_resource_name}")
    if(NOT MMLIB_LIBCLANG_VERSION STREQUAL "" AND
       NOT MMLIB_LIBCLANG_VERSION STREQUAL MMLIB_LIBCLANG_VERSION_MAJOR)
      message(FATAL_ERROR "MMLIB_LIBCLANG_VERSION is ${MMLIB_LIBCLANG_VERSION}, but the libclang "
        "found (${MMLIB_LIBCLANG_LIBRARY}, resource directory ${MMLIB_CLANG_RESOURCE_DIR}) is "
        "clang ${MMLIB_LIBCLANG_VERSION_MAJOR}: install libclang-${MMLIB_LIBCLANG_VERSION}-dev, "
        "or name the library, its header directory and MMLIB_CLANG_RESOURCE_DIR of that version.")
    endif()
  endif()
endif()

set(_mmlib_libclang_package "libclang-16-dev")
if(NOT MMLIB_LIBCLANG_VERSION STREQUAL "")
  set(_mmlib_libclang_package "libclang-${MMLIB_LIBCLANG_VERSION}-dev")
endif()
option(MMLIB_FORMAT_CHECK "Build mmlib-format-check, the format checker (needs libclang)."
  ${_mmlib_libclang_found})
if(MMLIB_FORMAT_CHECK AND NOT _mmlib_libclang_found)
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "MMLIB_FORMAT_CHECK: mmlib-format-check runs on the build machine and "
      "is not cross-built; configure it in a native build, or set MMLIB_FORMAT_CHECK=OFF.")
  endif()
  message(FATAL_ERROR "MMLIB_FORMAT_CHECK: libclang was not found (clang-c/Index.h: "
    "${MMLIB_LIBCLANG_INCLUDE_DIR}, library: ${MMLIB_LIBCLANG_LIBRARY}, resource directory: "
    "${MMLIB_CLANG_RESOURCE_DIR}). Install ${_mmlib_libclang_package} (Debian, Ubuntu; 14 and 15 "
    "serve too), or name another libclang with MMLIB_LIBCLANG_LIBRARY and "
    "MMLIB_LIBCLANG_INCLUDE_DIR, or set MMLIB_FORMAT_CHECK=OFF.")
elseif(NOT MMLIB_FORMAT_CHECK AND NOT _mmlib_libclang_found AND NOT CMAKE_CROSSCOMPILING)
  message(STATUS "mmlib-format-check is not built: libclang was not found "
    "(install ${_mmlib_libclang_package} to build it)")
elseif(MMLIB_FORMAT_CHECK)
  message(STATUS "mmlib-format-check: libclang ${MMLIB_LIBCLANG_VERSION_MAJOR} "
    "(${MMLIB_LIBCLANG_LIBRARY})")
endif()
unset(_mmlib_libclang_versions)
unset(_mmlib_libclang_names)
unset(_mmlib_libclang_package)
unset(_mmlib_llvm_hints)
unset(_mmlib_llvm)
unset(_mmlib_version)
unset(_mmlib_found)
unset(_mmlib_libclang_found)
unset(_mmlib_libclang_dir)
unset(_mmlib_resource_headers)
unset(_mmlib_resource_name)
unset(_mmlib_stddef)
unset(_mmlib_resource_dir)
