# MMLibGoogleTest.cmake: GoogleTest for the tests: installed, or built from Debian's sources.
# SPDX-License-Identifier: MIT
#
# The installed package is used when there is one for the target; otherwise
# GoogleTest is built from the sources that Debian's libgtest-dev ships
# (MMLIB_GTEST_SOURCE_DIR), as it must be for a cross target, whose root holds
# no GoogleTest of its own.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(MMLIB_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources, built when no GoogleTest package is found for the target")
  if(NOT EXISTS ${MMLIB_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest package for this target, and no GoogleTest sources in "
      "MMLIB_GTEST_SOURCE_DIR=${MMLIB_GTEST_SOURCE_DIR} (Debian: libgtest-dev)")
  endif()
  message(STATUS "GoogleTest: building it from ${MMLIB_GTEST_SOURCE_DIR}")
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MMLIB_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Recent GoogleTest defines these aliases itself; older releases do not.
  foreach(target gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${target})
      add_library(GTest::${target} ALIAS ${target})
    endif()
    # Out of lib/, which mirrors the install tree.
    set_target_properties(${target} PROPERTIES
      ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/googletest/lib)
  endforeach()
endif()
