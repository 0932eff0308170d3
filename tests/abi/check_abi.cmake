# check_abi.cmake: dumps libMMLib's binary interface with abidw and compares it with the baseline.
# SPDX-License-Identifier: MIT
#
# MODE=check compares; MODE=update writes the dump over the baseline.
#   LIBRARY      the built libMMLib.so, with debug information
#   BASELINE     abi/libMMLib.<processor>.abi
#   HEADER_DIRS  the public and the platform's header directories, '|'-separated
#   DUMP         where the fresh dump goes
#   SOURCE_DIR   the source tree, whose path is taken out of the dump
#   ABIDW, ABIDIFF, READELF  the tools
cmake_minimum_required(VERSION 3.25)

function(run_tool what)
  cmake_parse_arguments(ARG "" "OUTPUT;RESULT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${ARG_COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(ARG_RESULT)
    set(${ARG_RESULT} "${rc}" PARENT_SCOPE)
  elseif(NOT rc EQUAL 0)
    list(JOIN ARG_COMMAND " " command)
    message(FATAL_ERROR "${what} failed (${rc}):\n  ${command}\n${out}${err}")
  endif()
  if(ARG_OUTPUT)
    set(${ARG_OUTPUT} "${out}${err}" PARENT_SCOPE)
  endif()
endfunction()

# Without debug information abidw sees only the symbols' names, and every
# change of a type or layout would pass.
run_tool("readelf" OUTPUT sections COMMAND ${READELF} -S -W "${LIBRARY}")
if(NOT sections MATCHES "\\.debug_info")
  message(FATAL_ERROR "${LIBRARY} has no debug information: the binary interface cannot be "
    "checked (configure with MMLIB_ABI_CHECK, which builds it with -g)")
endif()

# Only the types of the public and the platform's headers, and no paths,
# compilation directories or source locations: the dump is the same from
# build to build and from checkout to checkout.
string(REPLACE "|" ";" header_dirs "${HEADER_DIRS}")
set(header_options)
foreach(dir IN LISTS header_dirs)
  list(APPEND header_options --headers-dir "${dir}")
endforeach()
get_filename_component(dump_dir "${DUMP}" DIRECTORY)
file(MAKE_DIRECTORY "${dump_dir}")
run_tool("abidw" COMMAND ${ABIDW} ${header_options} --drop-private-types
  --no-corpus-path --no-comp-dir-path --no-show-locs --out-file "${DUMP}" "${LIBRARY}")

# abidw keeps each translation unit's path as the compiler was given it: made
# relative to the source tree, it is the same in every checkout.
file(READ "${DUMP}" dump)
string(REPLACE "path='${SOURCE_DIR}/" "path='" dump "${dump}")
if(dump MATCHES "path='/")
  message(FATAL_ERROR "${DUMP} names a translation unit outside ${SOURCE_DIR}")
endif()
file(WRITE "${DUMP}" "${dump}")

# A class that the dump knows only as a declaration would pass any change of
# its layout: each of them must be there in full.
foreach(class MMDebug MMAlertObject EvEvent)
  string(REGEX MATCHALL "<class-decl name='${class}'[^>]*>" decls "${dump}")
  set(defined FALSE)
  foreach(decl IN LISTS decls)
    if(NOT decl MATCHES "is-declaration-only='yes'" AND decl MATCHES "size-in-bits=")
      set(defined TRUE)
    endif()
  endforeach()
  if(NOT defined)
    message(FATAL_ERROR "the dump of ${LIBRARY} holds ${class} only as a declaration, or not "
      "at all, so its layout would go unchecked (is the library built with "
      "-femit-class-debug-always?):\n${decls}")
  endif()
endforeach()

if(MODE STREQUAL "update")
  file(COPY_FILE "${DUMP}" "${BASELINE}")
  message(STATUS "wrote ${BASELINE}: commit it with the change of the interface that needed it")
  return()
endif()

if(NOT EXISTS "${BASELINE}")
  message(FATAL_ERROR "no recorded binary interface ${BASELINE} for this target; make it "
    "with the build target abi_update")
endif()
run_tool("abidiff" RESULT rc OUTPUT report COMMAND ${ABIDIFF} "${BASELINE}" "${DUMP}")
# abidiff's result is a bit set: 1 an error, 2 a usage error, 4 a change of
# the interface, 8 an incompatible one.
if(rc EQUAL 1 OR rc EQUAL 2)
  message(FATAL_ERROR "abidiff could not compare ${BASELINE} with ${DUMP} (${rc}):\n${report}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "libMMLib's binary interface differs from ${BASELINE} "
    "(abidiff returned ${rc}):\n${report}\n"
    "An incompatible change needs a new SONAME. A compatible one on purpose: refresh the "
    "baselines (see doc/abi.md) in the same commit.")
endif()
message(STATUS "libMMLib's binary interface matches ${BASELINE}")
