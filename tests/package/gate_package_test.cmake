# gate_package_test.cmake: the installed call-site gate, through find_package and pkg-config.
# SPDX-License-Identifier: MIT
#
# A program built with find_package(MMLib) and MMLib::Log, and the same built
# with `pkg-config --cflags --libs mmlib-log`, run on the stand-in and their
# output compared; the kit's test of the gate built both ways beside the kit and
# run.
#   PREFIX        the installed package
#   TESTING       whether the test kit is installed too
#   PROJECT_DIR   the gate-find-package-test project
#   GATE_DIR      the programs' sources
#   EXPECTED_DIR  the expected outputs
#   WORK_DIR      scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_package_options(package_options "${PREFIX}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(platform_dir "${PREFIX}/Base64")
set(kit_dir "${PREFIX}/lib/mmlib-testing")

# expect_search_path(<program> <first directory> <directory>)
# The program depends on libWenloLib.so itself, and its search path starts
# with the first directory and holds the other.
function(expect_search_path program first other)
  mmlib_run("readelf" OUTPUT dynamic COMMAND ${READELF} -d "${program}")
  mmlib_expect_contains("${program}'s dependencies" "${dynamic}" "[libWenloLib.so]")
  if(NOT dynamic MATCHES "R(UN)?PATH\\)[^\n]*\\[${first}(:|\\])")
    message(FATAL_ERROR "${program}'s search path does not start with ${first}:\n${dynamic}")
  endif()
  mmlib_expect_contains("${program}'s search path" "${dynamic}" "${other}")
endfunction()

function(expect_kit_passed program)
  mmlib_expect_kit_search_path("${program}" "${program}" "${kit_dir}")
  mmlib_run("readelf" OUTPUT dynamic COMMAND ${READELF} -d "${program}")
  mmlib_expect_contains("${program}'s search path" "${dynamic}" "${platform_dir}")
  mmlib_run_program(output "${program}")
  if(NOT output MATCHES "^gate_recorder_test: all [0-9]+ checks passed\n$")
    message(FATAL_ERROR "${program}:\n${output}")
  endif()
endfunction()

# find_package(MMLib) and MMLib::Log.
set(build "${WORK_DIR}/project")
mmlib_configure_and_build("${PROJECT_DIR}" "${build}" ${package_options}
  "-DGATE_DIR=${GATE_DIR}" "-DWITH_KIT=${TESTING}")
mmlib_expect_cached("${build}" MMLib_DIR "${PREFIX}/lib/cmake/MMLib")
mmlib_run("readelf" OUTPUT dynamic COMMAND ${READELF} -d "${build}/gate_consumer")
mmlib_expect_contains("gate_consumer's search path" "${dynamic}" "${platform_dir}")
mmlib_run_program(output "${build}/gate_consumer")
mmlib_expect_text("gate_consumer" "${output}" "${EXPECTED_DIR}/gate_consumer.txt")
if(TESTING)
  foreach(program gate_recorder_test gate_recorder_test_kit_first)
    expect_kit_passed("${build}/${program}")
  endforeach()
endif()

# pkg-config's mmlib-log: the platform's directory as a search path, and
# libMMLib's given by the user as with mmlib.
mmlib_find_tool(PKG_CONFIG pkg-config)
set(ENV{PKG_CONFIG_PATH} "${PREFIX}/lib/pkgconfig")
mmlib_pkg_config(version --modversion mmlib-log)
mmlib_pkg_config(mmlib_version --modversion mmlib)
if(NOT version STREQUAL mmlib_version)
  message(FATAL_ERROR "pkg-config reports mmlib-log ${version}, but mmlib ${mmlib_version}")
endif()
mmlib_pkg_config(libdir --variable=libdir mmlib)
mmlib_pkg_config(flags --cflags --libs mmlib-log)
mmlib_expect_contains("pkg-config --libs mmlib-log" "${flags}" "-Wl,-rpath,${platform_dir}")
separate_arguments(flags UNIX_COMMAND "${flags}")

set(consumer "${WORK_DIR}/gate_consumer")
mmlib_run("compiling the consumer" COMMAND ${CXX_COMPILER}
  -std=c++11 -Wall -Wextra -Wpedantic -Wshadow -Werror "${GATE_DIR}/gate_consumer.cpp"
  -o "${consumer}" -pthread -Wl,--as-needed ${flags} "-Wl,-rpath,${libdir}")
expect_search_path("${consumer}" "${platform_dir}" "${libdir}")
mmlib_run_program(output "${consumer}")
mmlib_expect_text("gate_consumer through pkg-config" "${output}" "${EXPECTED_DIR}/gate_consumer.txt")

# With the kit: mmlib-testing first, so that its directory comes first.
if(TESTING)
  mmlib_pkg_config(flags --cflags --libs mmlib-testing mmlib-log)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(test "${WORK_DIR}/gate_recorder_test")
  mmlib_run("compiling the kit's test" COMMAND ${CXX_COMPILER}
    -std=c++11 -Wall -Wextra -Wpedantic -Werror "${GATE_DIR}/gate_recorder_test.cpp"
    -o "${test}" -pthread -Wl,--as-needed ${flags} "-Wl,-rpath,${libdir}")
  expect_kit_passed("${test}")
endif()
