# find_package_test.cmake: builds the example and a small consumer against the installed package.
# SPDX-License-Identifier: MIT
#
# They are built with find_package(MMLib), run, and what they print is checked.
#   PREFIX        the installed package
#   EXAMPLES_DIR  examples/ of the source tree
#   CONSUMER_DIR  the find-package-test project
#   EXPECTED_DIR  the expected outputs
#   WORK_DIR      scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_package_options(package_options "${PREFIX}")

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(project example consumer)
  if(project STREQUAL "example")
    set(source "${EXAMPLES_DIR}")
  else()
    set(source "${CONSUMER_DIR}")
  endif()
  mmlib_configure_and_build("${source}" "${WORK_DIR}/${project}" ${package_options})
  # The installed package, not some other copy, was found.
  mmlib_expect_cached("${WORK_DIR}/${project}" MMLib_DIR "${PREFIX}/lib/cmake/MMLib")
endforeach()

mmlib_run_program(output "${WORK_DIR}/example/media_changer")
mmlib_expect_text("media_changer" "${output}" "${EXPECTED_DIR}/media_changer.txt")

# With a path it logs through an EvDebugFileInstance of the platform library.
set(log "${WORK_DIR}/media_changer.log")
mmlib_run_program(output "${WORK_DIR}/example/media_changer" "${log}")
if(NOT output STREQUAL "")
  message(FATAL_ERROR "media_changer wrote to standard error although it logs to a file:\n${output}")
endif()
file(READ "${log}" logged)
mmlib_expect_text("media_changer's log file" "${logged}" "${EXPECTED_DIR}/media_changer.txt")

mmlib_run_program(output "${WORK_DIR}/consumer/consumer")
mmlib_expect_text("consumer" "${output}" "${EXPECTED_DIR}/consumer.txt")
