# MMLibFormatCheckOption.cmake: MMLIB_FORMAT_CHECK: whether to build mmlib-format-check.
# SPDX-License-Identifier: MIT
#
# On by default where libclang's C API is found: Debian's libclang-14-dev, or
# another libclang named by MMLIB_LIBCLANG_LIBRARY and
# MMLIB_LIBCLANG_INCLUDE_DIR. The checker runs on the build machine, so a cross
# build leaves it out.
#
# Sets MMLIB_LIBCLANG_LIBRARY, MMLIB_LIBCLANG_INCLUDE_DIR and
# MMLIB_CLANG_RESOURCE_DIR (clang's own headers, stddef.h and the like, which
# libclang needs and, as Debian installs it, does not find by itself).
set(_mmlib_llvm_hints /usr/lib/llvm-14 /usr/lib/llvm-15 /usr/lib/llvm-16)
set(_mmlib_libclang_found OFF)
if(NOT CMAKE_CROSSCOMPILING)
  find_path(MMLIB_LIBCLANG_INCLUDE_DIR clang-c/Index.h
    HINTS ${_mmlib_llvm_hints} PATH_SUFFIXES include
    DOC "Directory of libclang's clang-c/Index.h")
  find_library(MMLIB_LIBCLANG_LIBRARY NAMES clang-14 clang
    HINTS ${_mmlib_llvm_hints} PATH_SUFFIXES lib
    DOC "libclang, the C API of clang's front end")
  if(MMLIB_LIBCLANG_INCLUDE_DIR AND MMLIB_LIBCLANG_LIBRARY AND NOT MMLIB_CLANG_RESOURCE_DIR)
    # The resource directory of the same clang: lib/clang/<version> beside the
    # library, else what its clang program says.
    get_filename_component(_mmlib_libclang_dir "${MMLIB_LIBCLANG_LIBRARY}" DIRECTORY)
    file(GLOB _mmlib_resource_headers "${_mmlib_libclang_dir}/clang/*/include/stddef.h")
    if(_mmlib_resource_headers)
      list(GET _mmlib_resource_headers 0 _mmlib_stddef)
      get_filename_component(_mmlib_resource_dir "${_mmlib_stddef}" DIRECTORY)
      get_filename_component(_mmlib_resource_dir "${_mmlib_resource_dir}" DIRECTORY)
    else()
      find_program(_mmlib_clang NAMES clang-14 clang HINTS ${_mmlib_libclang_dir}/../bin)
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
  endif()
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
    "${MMLIB_CLANG_RESOURCE_DIR}). Install libclang-14-dev (Debian, Ubuntu), or name another "
    "libclang with MMLIB_LIBCLANG_LIBRARY and MMLIB_LIBCLANG_INCLUDE_DIR, or set "
    "MMLIB_FORMAT_CHECK=OFF.")
elseif(NOT MMLIB_FORMAT_CHECK AND NOT _mmlib_libclang_found AND NOT CMAKE_CROSSCOMPILING)
  message(STATUS "mmlib-format-check is not built: libclang was not found "
    "(install libclang-14-dev to build it)")
endif()
unset(_mmlib_llvm_hints)
unset(_mmlib_libclang_found)
unset(_mmlib_libclang_dir)
unset(_mmlib_resource_headers)
unset(_mmlib_stddef)
unset(_mmlib_resource_dir)
