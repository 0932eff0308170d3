# MMLibSanitizers.cmake: sanitizers, applied per target like the warnings.
# SPDX-License-Identifier: MIT
#
# They go to the library, the platform libraries, the tests and the fuzzers,
# never to the test frameworks or to consumers.
#
#   MMLIB_SANITIZE   a list of sanitizers, e.g. "address;undefined" or
#                    "thread"; empty for none
#   MMLIB_LIBFUZZER  the fuzz targets are built for libFuzzer (clang only);
#                    the libraries under them then also get the coverage
#                    instrumentation that guides it
set(MMLIB_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address;undefined or thread")
option(MMLIB_LIBFUZZER "Build the fuzz targets for libFuzzer instead of the corpus replay main" OFF)

# The -fsanitize= list for a target, with the libFuzzer instrumentation
# ("fuzzer" for a fuzz target, "fuzzer-no-link" for the code under it).
function(mmlib_sanitizer_list out fuzz_kind)
  set(list ${MMLIB_SANITIZE})
  if(MMLIB_LIBFUZZER)
    list(APPEND list ${fuzz_kind})
  endif()
  list(JOIN list "," joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

function(mmlib_apply_sanitizers target fuzz_kind)
  mmlib_sanitizer_list(list ${fuzz_kind})
  if(list STREQUAL "")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -fsanitize=${list} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  target_link_options(${target} PRIVATE -fsanitize=${list})
  # Clang links the sanitizer runtimes into executables only; a shared
  # library leaves their symbols to the program that loads it. The
  # library's --no-undefined would reject that, so it is lifted here, for
  # sanitized builds alone.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_link_options(${target} PRIVATE LINKER:-z,undefs)
  endif()
endfunction()

# The library, the platform libraries and the tests.
function(mmlib_enable_sanitizers target)
  mmlib_apply_sanitizers(${target} fuzzer-no-link)
endfunction()

# A fuzz target: the only kind of target that links libFuzzer itself.
function(mmlib_enable_fuzzer_sanitizers target)
  mmlib_apply_sanitizers(${target} fuzzer)
endfunction()
