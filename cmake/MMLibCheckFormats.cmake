# MMLibCheckFormats.cmake: mmlib_check_formats(): a finding fails the target's build.
# SPDX-License-Identifier: MIT
#
# mmlib-format-check checks the formats of the MMDebug message calls in each
# C++ source of <target> as that source compiles: it is the target's
# CXX_CLANG_TIDY, which CMake runs before the compiler in the same build step
# (cmake -E __run_co_compile: `<checker> <options> <source> -- <compile
# command>`). So the build runs the check of a source again exactly when it
# compiles it again: when the source, a header it includes (the compiler's
# depfile) or its compile command changed; the checks run in parallel with
# the compiles, as the build's jobs allow; every source the target compiles is
# checked, however it got there (target_sources() after this call, a
# generator expression); and a finding fails that compile, names the file and
# line, and leaves no object, so the next build checks the source again.
# <target> is an executable or a static, shared, module or OBJECT library,
# built by a Ninja or Makefile generator (the only ones that run
# <LANG>_CLANG_TIDY). C sources are not checked: they cannot call MMDebug's
# methods. A step of its own per source (add_custom_command(DEPFILE)) would
# need the sources at this call, which misses those added later and those
# behind a generator expression, and each source's compile command, which
# only the build knows; a run before the link (what this function did before)
# waits for the last object and parses every source again.
#
# With BASELINE, the findings that <file> records (mmlib-format-check
# --write-baseline) are left out: only new ones fail the build. The content
# of the baseline and of an installed checker is part of the target's compile
# definitions (MMLIB_FORMAT_CHECK_INPUTS), and both are configure
# dependencies: a change to either configures the build again and compiles,
# so checks, every source of the target again, with either generator (the
# Makefile generator compiles again on a change of flags, not of the command).
#
# In this project's tree it uses the checker built here; from the installed
# package, the installed one (the mmlib-format-check package), or the program
# named by MMLIB_FORMAT_CHECK_EXECUTABLE. The target still exports its compile
# commands to compile_commands.json, for the checker's runs over the whole
# build (-p: --write-baseline, SARIF). CMake runs one CXX_CLANG_TIDY per
# source: a target's own (clang-tidy, from CMAKE_CXX_CLANG_TIDY or the
# property, set before this call or later in the same directory) is handed to
# the checker (--then-run), which runs it after the check as CMake would have.
function(mmlib_check_formats target)
  cmake_parse_arguments(PARSE_ARGV 1 _arg "" "BASELINE" "")
  if(_arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mmlib_check_formats(${target}): unknown arguments ${_arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "mmlib_check_formats: ${target} is not a target")
  endif()
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
    message(FATAL_ERROR "mmlib_check_formats: ${target} is a ${_type}, which compiles no "
      "source; it checks an executable or a static, shared, module or OBJECT library")
  endif()
  if(NOT CMAKE_GENERATOR MATCHES "Ninja|Makefiles")
    message(FATAL_ERROR "mmlib_check_formats(${target}) checks each source as it compiles "
      "(CXX_CLANG_TIDY), which CMake runs with the Ninja and Makefile generators only, not "
      "with ${CMAKE_GENERATOR}")
  endif()

  # What the checks depend on besides each unit's own files and command.
  set(_inputs "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  set(_options)
  if(_arg_BASELINE)
    get_filename_component(_baseline "${_arg_BASELINE}" ABSOLUTE
      BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${_baseline}")
      message(FATAL_ERROR "mmlib_check_formats(${target}): the baseline ${_baseline} does not "
        "exist; write it with mmlib-format-check -p <build dir> --write-baseline=<file>")
    endif()
    list(APPEND _options "--baseline=${_baseline}")
    list(APPEND _inputs "${_baseline}")
  endif()

  # The build's own compilers are the ones its commands name: the checker
  # may ask them what they know wherever they are installed (by default it
  # runs only the compilers of the system's directories).
  foreach(_lang CXX C)
    if(CMAKE_${_lang}_COMPILER)
      list(APPEND _options "--query-driver=${CMAKE_${_lang}_COMPILER}")
    endif()
  endforeach()

  if(TARGET mmlib-format-check)
    # Built here: built before the target, and a rebuilt checker re-checks
    # nothing (as a rebuilt compiler recompiles nothing).
    set(_checker $<TARGET_FILE:mmlib-format-check>)
    add_dependencies(${target} mmlib-format-check)
  else()
    # Installed, this file is <prefix>/lib/cmake/MMLib/, the checker in
    # <prefix>/bin.
    find_program(MMLIB_FORMAT_CHECK_EXECUTABLE mmlib-format-check
      HINTS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../../../bin"
      DOC "mmlib-format-check, for mmlib_check_formats()")
    if(NOT MMLIB_FORMAT_CHECK_EXECUTABLE)
      message(FATAL_ERROR "mmlib_check_formats(${target}): mmlib-format-check was not found. "
        "Install its package (mmlib-format-check), or name the program with "
        "-DMMLIB_FORMAT_CHECK_EXECUTABLE=<path>.")
    endif()
    set(_checker "${MMLIB_FORMAT_CHECK_EXECUTABLE}")
    list(APPEND _inputs "${MMLIB_FORMAT_CHECK_EXECUTABLE}")
  endif()

  set(_key "")
  foreach(_input IN LISTS _inputs)
    file(SHA256 "${_input}" _hash)
    string(APPEND _key "${_hash}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_input}")
  endforeach()
  string(SHA256 _key "${_key}")
  string(SUBSTRING "${_key}" 0 16 _key)

  set(_check "${_checker}" ${_options})
  _mmlib_check_formats_take_tidy(${target} "${_check}")
  set_property(TARGET ${target} PROPERTY EXPORT_COMPILE_COMMANDS ON)
  target_compile_definitions(${target} PRIVATE MMLIB_FORMAT_CHECK_INPUTS=${_key})
  # A CXX_CLANG_TIDY set later in this directory would replace the check.
  cmake_language(EVAL CODE "
    cmake_language(DEFER CALL _mmlib_check_formats_take_tidy [[${target}]] [[${_check}]])")

  if(_type STREQUAL "OBJECT_LIBRARY")
    # The step that checked an OBJECT library before its sources were checked
    # as they compile: kept, as the name a build may ask for.
    add_custom_target(${target}_format_check ALL)
    add_dependencies(${target}_format_check ${target})
  endif()
endfunction()

# Makes <check> (the checker and its options) <target>'s CXX_CLANG_TIDY,
# unless it is already what this function set; a tool the target had there
# is run by the checker after its check.
function(_mmlib_check_formats_take_tidy target check)
  get_target_property(_tidy ${target} CXX_CLANG_TIDY)
  get_target_property(_taken ${target} MMLIB_FORMAT_CHECK_CXX_CLANG_TIDY)
  if(_tidy AND _tidy STREQUAL _taken)
    return()
  endif()
  set(_chained "${check}")
  if(_tidy)
    foreach(_word IN LISTS _tidy)
      list(APPEND _chained "--then-run=${_word}")
    endforeach()
  endif()
  set_target_properties(${target} PROPERTIES CXX_CLANG_TIDY "${_chained}"
    MMLIB_FORMAT_CHECK_CXX_CLANG_TIDY "${_chained}")
endfunction()
