# MMLibPlatformLibrary.cmake: mmlib_add_platform_library(target OUTPUT_DIRECTORY dir SOURCES src...)
# SPDX-License-Identifier: MIT
#
# A shared library that stands for the platform's libWenloLib.so: the
# stand-in, and the doubles that tests and benchmarks load in its place. Each
# has exactly the platform's file name and SONAME, libWenloLib.so with no
# version, in a directory of its own, implements the platform's classes from
# the stand-in's headers, and exports them whole as the platform does.
function(mmlib_add_platform_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC WenloLib::headers)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME WenloLib
    CXX_STANDARD 17
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET default
    VISIBILITY_INLINES_HIDDEN OFF
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
  mmlib_enable_warnings(${target})
  mmlib_enable_sanitizers(${target})
  mmlib_enable_coverage(${target})
endfunction()

