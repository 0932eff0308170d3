# refresh_abi_baselines.cmake: refreshes every recorded binary interface.
# SPDX-License-Identifier: MIT
#
# They come from the presets abi (x86-64), ppc64 and ppc64le:
#   cmake -P cmake/refresh_abi_baselines.cmake
# Only on purpose: the refreshed files go in the same commit as the change of
# the interface that needed them, and a change that is not compatible within
# SONAME libMMLib.so.1 needs a new SONAME instead (see the README).
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

foreach(preset abi ppc64 ppc64le)
  foreach(step "--preset;${preset}" "--build;--preset;${preset};--target;abi_update")
    execute_process(COMMAND ${CMAKE_COMMAND} ${step}
      WORKING_DIRECTORY "${source_dir}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      list(JOIN step " " command)
      message(FATAL_ERROR "cmake ${command} failed (${rc})")
    endif()
  endforeach()
endforeach()
message(STATUS "refreshed ${source_dir}/abi/: review the difference with git diff abi/")
