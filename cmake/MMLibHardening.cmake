# MMLibHardening.cmake: hardening, applied per target like the warnings, to what a product ships.
# SPDX-License-Identifier: MIT
#
# That is libMMLib and the stand-in platform library, never consumers or the
# test frameworks.
#
#   MMLIB_HARDENING  stack protector (strong), _FORTIFY_SOURCE=2 in optimised
#                    configurations, stack-clash protection, CET on x86-64,
#                    full RELRO with BIND_NOW and a non-executable stack.
#                    Off in the sanitizer and fuzzing presets: the sanitizers
#                    do their own checking and FORTIFY's wrappers hide accesses
#                    from them.
#
# A compiler or toolchain that already defines _FORTIFY_SOURCE (some
# distributions' compilers do when optimising, a toolchain file may put it in
# CMAKE_CXX_FLAGS) keeps its own level: a second definition would only draw a
# redefinition warning.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

option(MMLIB_HARDENING "Build libMMLib and the stand-in with hardening flags." ON)

# The hardening flags this compiler accepts, found once per build tree.
function(_mmlib_hardening_flags out)
  set(flags)
  set(candidates -fstack-protector-strong -fstack-clash-protection)
  # CET (endbr64, shadow stack) exists on x86-64 only; the processor is the
  # target's, so a cross build to PowerPC leaves it out.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    list(APPEND candidates -fcf-protection)
  endif()
  foreach(flag IN LISTS candidates)
    string(MAKE_C_IDENTIFIER "MMLIB_HAVE${flag}" var)
    check_cxx_compiler_flag(${flag} ${var})
    if(${var})
      list(APPEND flags ${flag})
    endif()
  endforeach()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# True when _FORTIFY_SOURCE is already set, by the flags or by the compiler.
function(_mmlib_fortify_predefined out)
  set(all_flags "${CMAKE_CXX_FLAGS}")
  foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
    string(APPEND all_flags " ${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
  if(all_flags MATCHES "_FORTIFY_SOURCE")
    set(${out} ON PARENT_SCOPE)
    return()
  endif()
  set(CMAKE_REQUIRED_FLAGS "-O2")
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("
#ifdef _FORTIFY_SOURCE
#error the compiler defines _FORTIFY_SOURCE
#endif
int main() { return 0; }" MMLIB_FORTIFY_NOT_PREDEFINED)
  if(MMLIB_FORTIFY_NOT_PREDEFINED)
    set(${out} OFF PARENT_SCOPE)
  else()
    set(${out} ON PARENT_SCOPE)
  endif()
endfunction()

if(MMLIB_HARDENING)
  _mmlib_hardening_flags(MMLIB_HARDENING_COMPILE_FLAGS)
  _mmlib_fortify_predefined(MMLIB_FORTIFY_PREDEFINED)
  if(MMLIB_SANITIZE)
    message(WARNING "MMLIB_HARDENING and MMLIB_SANITIZE are both set: the sanitizer presets "
                    "build with -DMMLIB_HARDENING=OFF.")
  endif()
endif()

function(mmlib_enable_hardening target)
  if(NOT MMLIB_HARDENING)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${MMLIB_HARDENING_COMPILE_FLAGS})
  # FORTIFY works only on optimised code (glibc warns without optimisation).
  if(NOT MMLIB_FORTIFY_PREDEFINED)
    target_compile_definitions(${target} PRIVATE
      $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  target_link_options(${target} PRIVATE
    LINKER:-z,relro LINKER:-z,now LINKER:-z,noexecstack)
endfunction()
