# The installed test kit through nothing but the compiler and
# `pkg-config --cflags --libs mmlib-testing`: the example's routine test is
# built --as-needed and with the platform's directory in its search path too
# (the worst case for the kit), then run; the plain consumer built beside it
# with `mmlib` alone still logs through the stand-in.
#   PREFIX           the installed package
#   EXAMPLES_DIR     examples/ of the source tree
#   CONSUMER_SOURCE  the consumer's source
#   EXPECTED_DIR     the expected outputs
#   WORK_DIR         scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(PKG_CONFIG pkg-config)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{PKG_CONFIG_PATH} "${PREFIX}/lib/pkgconfig")

mmlib_pkg_config(version --modversion mmlib-testing)
if(NOT version STREQUAL "1.1.0")
  message(FATAL_ERROR "pkg-config reports mmlib-testing ${version}, not 1.1.0")
endif()
foreach(package mmlib mmlib-testing)
  mmlib_pkg_config(flags --cflags --libs ${package})
  separate_arguments(flags_${package} UNIX_COMMAND "${flags}")
endforeach()
mmlib_pkg_config(libdir --variable=libdir mmlib)
mmlib_pkg_config(platformlibdir --variable=platformlibdir mmlib)

set(test "${WORK_DIR}/drive_report_test")
mmlib_run("compiling the routine's test" COMMAND ${CXX_COMPILER}
  -std=c++11 -Wall -Wextra -pedantic -Werror "${EXAMPLES_DIR}/drive_report/drive_report_test.cpp"
  -o "${test}" -Wl,--as-needed ${flags_mmlib-testing}
  "-Wl,-rpath,${libdir}" "-Wl,-rpath,${platformlibdir}")
mmlib_run("readelf" OUTPUT dynamic COMMAND ${READELF} -d "${test}")
mmlib_expect_contains("the test's dependencies" "${dynamic}" "[libWenloLib.so]")
if(NOT dynamic MATCHES "R(UN)?PATH\\)[^\n]*\\[${PREFIX}/lib/mmlib-testing:")
  message(FATAL_ERROR "the test's search path does not start with the kit's directory:\n${dynamic}")
endif()
mmlib_run_program(output "${test}")
if(NOT output MATCHES "^drive_report_test: all [0-9]+ checks passed\n$")
  message(FATAL_ERROR "drive_report_test:\n${output}")
endif()

set(consumer "${WORK_DIR}/consumer")
mmlib_run("compiling the consumer" COMMAND ${CXX_COMPILER}
  -std=c++11 "${CONSUMER_SOURCE}" -o "${consumer}" ${flags_mmlib} "-Wl,-rpath,${libdir}")
mmlib_run_program(output "${consumer}")
mmlib_expect_text("consumer beside the kit" "${output}" "${EXPECTED_DIR}/consumer.txt")
