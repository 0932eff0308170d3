# MMLibCheckFormats.cmake: mmlib_check_formats(): a finding fails the target's build.
# SPDX-License-Identifier: MIT
#
# mmlib-format-check checks the formats of the MMDebug message calls in
# <target>'s C++ sources. <target> is any target that compiles sources: an
# executable, a static, shared or module library (checked each time it is
# linked, after its sources compile, before the link), or an OBJECT library
# (checked by <target>_format_check, part of the default build, each time its
# objects change). With BASELINE, the findings that <file> records
# (mmlib-format-check --write-baseline) are left out: only new ones fail the
# build. In this project's tree it uses the checker built here; from the
# installed package, the installed one (the mmlib-format-check package), or the
# program named by MMLIB_FORMAT_CHECK_EXECUTABLE.
#
# The checker reads the target's compile commands from the build's
# compile_commands.json: the target exports them whatever
# CMAKE_EXPORT_COMPILE_COMMANDS says, which needs a Ninja or Makefile
# generator.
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
  set(_baseline_option)
  if(_arg_BASELINE)
    get_filename_component(_baseline "${_arg_BASELINE}" ABSOLUTE
      BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${_baseline}")
      message(FATAL_ERROR "mmlib_check_formats(${target}): the baseline ${_baseline} does not "
        "exist; write it with mmlib-format-check -p <build dir> --write-baseline=<file>")
    endif()
    set(_baseline_option "--baseline=${_baseline}")
  endif()
  if(NOT CMAKE_GENERATOR MATCHES "Ninja|Makefiles")
    message(FATAL_ERROR "mmlib_check_formats(${target}) needs compile_commands.json, which "
      "CMake writes for the Ninja and Makefile generators only, not for ${CMAKE_GENERATOR}")
  endif()

  if(TARGET mmlib-format-check)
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
  endif()

  get_target_property(_sources ${target} SOURCES)
  get_target_property(_source_dir ${target} SOURCE_DIR)
  set(_files)
  foreach(_source IN LISTS _sources)
    if(_source MATCHES "\\$<" OR NOT _source MATCHES "\\.(cpp|cc|cxx|c\\+\\+|C)$")
      continue()
    endif()
    get_filename_component(_file "${_source}" ABSOLUTE BASE_DIR "${_source_dir}")
    list(APPEND _files "${_file}")
  endforeach()
  if(NOT _files)
    message(FATAL_ERROR "mmlib_check_formats: ${target} has no C++ source to check")
  endif()

  set_property(TARGET ${target} PROPERTY EXPORT_COMPILE_COMMANDS ON)
  set(_check "${_checker}" -p "${CMAKE_BINARY_DIR}" ${_baseline_option} ${_files})
  set(_comment "mmlib-format-check: checking the message formats of ${target}")
  if(_type STREQUAL "OBJECT_LIBRARY")
    # An OBJECT library is never linked, and takes no build event: its check
    # is a step of its own, run again when an object or the baseline changes.
    set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.mmlib-format-check.stamp")
    set(_depends $<TARGET_OBJECTS:${target}> ${_baseline})
    if(TARGET mmlib-format-check)
      list(APPEND _depends mmlib-format-check)
    endif()
    add_custom_command(OUTPUT "${_stamp}"
      COMMAND ${_check}
      COMMAND "${CMAKE_COMMAND}" -E touch "${_stamp}"
      DEPENDS ${_depends}
      COMMENT "${_comment}"
      VERBATIM)
    add_custom_target(${target}_format_check ALL DEPENDS "${_stamp}")
  else()
    add_custom_command(TARGET ${target} PRE_LINK
      COMMAND ${_check}
      COMMENT "${_comment}"
      VERBATIM)
    if(_arg_BASELINE)
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_baseline}")
    endif()
  endif()
endfunction()
