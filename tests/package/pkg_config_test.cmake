# pkg_config_test.cmake: the example and a consumer built with nothing but pkg-config.
# SPDX-License-Identifier: MIT
#
# Both are run and what they print is checked; the flags name no language
# standard, and the installed headers compile with them as C++98.
#   PREFIX           the installed package
#   EXAMPLE_SOURCE   examples/media_changer.cpp
#   CONSUMER_SOURCE  the consumer's source
#   EXPECTED_DIR     the expected outputs
#   WORK_DIR         scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(PKG_CONFIG pkg-config)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{PKG_CONFIG_PATH} "${PREFIX}/lib/pkgconfig")

mmlib_pkg_config(version --modversion mmlib)
if(NOT version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "pkg-config reports mmlib ${version}, not ${PROJECT_VERSION}")
endif()
mmlib_pkg_config(flags --cflags --libs mmlib)
separate_arguments(flags UNIX_COMMAND "${flags}")
mmlib_pkg_config(libdir --variable=libdir mmlib)
mmlib_pkg_config(platformlibdir --variable=platformlibdir mmlib)

# The consumer uses only libMMLib's classes. Linked --as-needed it does not
# depend on libWenloLib.so itself, so that libMMLib's RUNPATH alone must find
# the platform library when it runs.
set(consumer "${WORK_DIR}/consumer")
mmlib_run("compiling the consumer" COMMAND ${CXX_COMPILER}
  -std=c++11 -Wall -Wextra -pedantic -Werror "${CONSUMER_SOURCE}" -o "${consumer}"
  ${flags} -Wl,--as-needed "-Wl,-rpath,${libdir}")
mmlib_run("readelf" OUTPUT dynamic COMMAND ${READELF} -d "${consumer}")
if(dynamic MATCHES "libWenloLib")
  message(FATAL_ERROR "the consumer depends on libWenloLib.so itself:\n${dynamic}")
endif()
mmlib_run_program(output "${consumer}")
mmlib_expect_text("consumer" "${output}" "${EXPECTED_DIR}/consumer.txt")

# The example opens its log file through the platform's own class, so it
# needs the platform library's directory in its own search path too.
set(example "${WORK_DIR}/media_changer")
mmlib_run("compiling the example" COMMAND ${CXX_COMPILER}
  -std=c++11 "${EXAMPLE_SOURCE}" -o "${example}"
  ${flags} "-Wl,-rpath,${libdir}" "-Wl,-rpath,${platformlibdir}")
mmlib_run_program(output "${example}")
mmlib_expect_text("media_changer" "${output}" "${EXPECTED_DIR}/media_changer.txt")

# The package asks for no language standard, and its installed headers
# compile as C++98 with nothing but its flags.
mmlib_pkg_config(cflags --cflags mmlib)
if(cflags MATCHES "-std")
  message(FATAL_ERROR "pkg-config --cflags mmlib names a language standard: ${cflags}")
endif()
separate_arguments(cflags UNIX_COMMAND "${cflags}")
file(WRITE "${WORK_DIR}/headers98.cpp" "#include \"MMDebug.h\"\n#include \"MMAlertObject.h\"\n")
mmlib_run("compiling the installed headers as C++98" ERROR diagnostics COMMAND ${CXX_COMPILER}
  -std=c++98 -pedantic -Wno-long-long -Wall -Wextra -Werror ${cflags}
  -fsyntax-only "${WORK_DIR}/headers98.cpp")
if(NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "the installed headers as C++98:\n${diagnostics}")
endif()
