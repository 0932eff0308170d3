# Configuring against a WenloLib_ROOT that lacks part of the platform fails at
# configure time and says what is missing and where it looked.
#   SOURCE_DIR        the library's source tree
#   PLATFORM_LIBRARY  the stand-in's built libWenloLib.so
#   PLATFORM_HEADERS  the stand-in's header directory
#   WORK_DIR          scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
# Each case: a name, the platform files it has, and what must be reported missing.
set(cases
  "empty||EvEvent.h, EvDebug.h, libWenloLib.so"
  "headers-only|include/EvEvent.h,include/EvDebug.h|libWenloLib.so"
  "no-EvDebug.h|include/EvEvent.h,lib/libWenloLib.so|EvDebug.h")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 files)
  list(GET case 2 missing)
  set(root "${WORK_DIR}/${name}/wenlo")
  file(MAKE_DIRECTORY "${root}")
  string(REPLACE "," ";" files "${files}")
  foreach(file IN LISTS files)
    get_filename_component(file_name "${file}" NAME)
    get_filename_component(file_dir "${file}" DIRECTORY)
    if(file_name STREQUAL "libWenloLib.so")
      file(COPY "${PLATFORM_LIBRARY}" DESTINATION "${root}/${file_dir}")
    else()
      file(COPY "${PLATFORM_HEADERS}/${file_name}" DESTINATION "${root}/${file_dir}")
    endif()
  endforeach()

  execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/${name}/build"
      -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DMMLIB_PLATFORM_STANDIN=OFF
      "-DWenloLib_ROOT=${root}" -DMMLIB_TEST=OFF -DMMLIB_EXAMPLES=OFF
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: configuring against ${root} succeeded:\n${out}")
  endif()
  # The message is wrapped at word boundaries: compare it as one line.
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  mmlib_expect_contains("${name}" "${err}" "Could NOT find WenloLib")
  mmlib_expect_contains("${name}" "${err}" "found no ${missing} in WenloLib_ROOT=${root}.")
endforeach()
