# MMLibCheckFormats.cmake: mmlib_check_formats(<target>): the target's calls checked at each link.
# SPDX-License-Identifier: MIT
#
# mmlib-format-check runs on <target>'s C++ sources after they compile, before
# the link, so that a finding fails its build. In this project's tree it uses
# the checker built here; from the installed package, the installed one (the
# mmlib-format-check package), or the program named by
# MMLIB_FORMAT_CHECK_EXECUTABLE.
#
# The checker reads the target's compile commands from the build's
# compile_commands.json: the target exports them whatever
# CMAKE_EXPORT_COMPILE_COMMANDS says, which needs a Ninja or Makefile
# generator.
function(mmlib_check_formats target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "mmlib_check_formats: ${target} is not a target")
  endif()
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY)$")
    message(FATAL_ERROR "mmlib_check_formats: ${target} is a ${_type}; it checks an "
      "executable or a library that is linked (its sources' calls are checked before the link)")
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
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND "${_checker}" -p "${CMAKE_BINARY_DIR}" ${_files}
    COMMENT "Checking the message formats of ${target}"
    VERBATIM)
endfunction()
