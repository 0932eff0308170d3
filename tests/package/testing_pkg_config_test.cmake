# testing_pkg_config_test.cmake: the installed test kit through the compiler and pkg-config alone.
# SPDX-License-Identifier: MIT
#
# With `pkg-config --cflags --libs mmlib-testing`: the example's routine test is
# built --as-needed and with the platform's directory in its search path too
# (the worst case for the kit), then run; a check of every result of the kit
# built in debug mode and with the old string ABI, run with the platform's
# directory in LD_LIBRARY_PATH; the common mistakes (a DT_RUNPATH under
# LD_LIBRARY_PATH, LD_PRELOAD, `pkg-config --libs mmlib-log mmlib-testing`, the
# kit not linked at all), each of which must stop with its own cause; the plain
# consumer built beside it with `mmlib` alone still logs through the stand-in.
#   PREFIX           the installed package
#   EXAMPLES_DIR     examples/ of the source tree
#   CONSUMER_SOURCE  the consumer's source
#   MODE_CHECK_SOURCE  tests/testing/build_mode_check.cpp
#   EXPECTED_DIR     the expected outputs
#   WORK_DIR         scratch directory, emptied first
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)
mmlib_find_tool(PKG_CONFIG pkg-config)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(ENV{PKG_CONFIG_PATH} "${PREFIX}/lib/pkgconfig")

mmlib_pkg_config(version --modversion mmlib-testing)
if(NOT version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "pkg-config reports mmlib-testing ${version}, not ${PROJECT_VERSION}")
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
set(kit_dir "${PREFIX}/lib/mmlib-testing")
mmlib_expect_kit_search_path("the routine's test" "${test}" "${kit_dir}")
mmlib_run_program(output "${test}")
if(NOT output MATCHES "^drive_report_test: all [0-9]+ checks passed\n$")
  message(FATAL_ERROR "drive_report_test:\n${output}")
endif()

# The kit in the modes of the C++ library that test builds use, each run with
# the platform's directory in LD_LIBRARY_PATH, which the kit's DT_RPATH beats.
foreach(mode -D_GLIBCXX_DEBUG -D_GLIBCXX_USE_CXX11_ABI=0)
  string(REGEX REPLACE "[^A-Za-z0-9]+" "_" name "build_mode_check${mode}")
  set(program "${WORK_DIR}/${name}")
  mmlib_run("compiling the kit's check with ${mode}" COMMAND ${CXX_COMPILER}
    -std=c++11 ${mode} -Wall -Wextra -pedantic -Werror "${MODE_CHECK_SOURCE}" -o "${program}"
    -pthread ${flags_mmlib-testing} "-Wl,-rpath,${libdir}")
  mmlib_expect_kit_search_path("the check built with ${mode}" "${program}" "${kit_dir}")
  mmlib_run_program_on_path(output "${platformlibdir}" "${program}")
  if(NOT output MATCHES "^build_mode_check: all [0-9]+ checks passed\n$")
    message(FATAL_ERROR "build_mode_check built with ${mode}:\n${output}")
  endif()
endforeach()

# The common mistakes, each stopped at the kit's first use with its own
# cause named: mmlib_expect_first_use_error(<what> <pattern> <program> [env...])
# runs the check and expects exit status 2 and the kit's message.
function(mmlib_expect_first_use_error what pattern program)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=LD_PRELOAD
      ${ARGN} ${EMULATOR} "${program}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "${what} (${rc}), not the cause expected:\n${out}${err}")
  endif()
endfunction()
string(REPLACE "." "\\." platform_so "${platformlibdir}/libWenloLib.so")
string(REPLACE "." "\\." platform_dir_re "${platformlibdir}")
# The kit's directory as the program's search path spells it: pkg-config's.
mmlib_pkg_config(testinglibdir --variable=testinglibdir mmlib-testing)
string(REPLACE "." "\\." kit_dir_re "${testinglibdir}")
set(on_the_platform
  "build_mode_check: mmlib::testing: this program runs on ${platform_so}, not on the test kit's libWenloLib\\.so, so nothing of what it logs could be recorded: ")

# Linked so that its search path is a DT_RUNPATH after all, the program loses
# to LD_LIBRARY_PATH and runs on the stand-in.
set(program "${WORK_DIR}/build_mode_check_runpath")
mmlib_run("compiling the kit's check with a DT_RUNPATH" COMMAND ${CXX_COMPILER}
  -std=c++11 "${MODE_CHECK_SOURCE}" -o "${program}" -pthread ${flags_mmlib-testing}
  "-Wl,-rpath,${libdir}" -Wl,--enable-new-dtags)
mmlib_expect_first_use_error("a DT_RUNPATH beaten by LD_LIBRARY_PATH"
  "${on_the_platform}LD_LIBRARY_PATH names ${platform_dir_re}, which the loader searched before the test kit's ${kit_dir_re} because the program's search path is a DT_RUNPATH\\."
  "${program}" "LD_LIBRARY_PATH=${platformlibdir}")

# Preloaded, the stand-in comes before every search path.
set(program "${WORK_DIR}/build_mode_check")
mmlib_run("compiling the kit's check" COMMAND ${CXX_COMPILER}
  -std=c++11 "${MODE_CHECK_SOURCE}" -o "${program}" -pthread ${flags_mmlib-testing}
  "-Wl,-rpath,${libdir}")
mmlib_expect_first_use_error("the stand-in preloaded"
  "${on_the_platform}LD_PRELOAD names ${platform_so}, and a preloaded library comes before every search path\\."
  "${program}" "LD_PRELOAD=${platformlibdir}/libWenloLib.so")

# The packages in the wrong order: mmlib-log's -rpath to the platform's
# directory comes first, so the loader takes the stand-in.
mmlib_pkg_config(flags --cflags --libs mmlib-log mmlib-testing)
separate_arguments(flags_log_first UNIX_COMMAND "${flags}")
set(program "${WORK_DIR}/build_mode_check_log_first")
mmlib_run("compiling the kit's check with mmlib-log first" COMMAND ${CXX_COMPILER}
  -std=c++11 "${MODE_CHECK_SOURCE}" -o "${program}" -pthread ${flags_log_first}
  "-Wl,-rpath,${libdir}")
mmlib_expect_first_use_error("mmlib-log before mmlib-testing"
  "${on_the_platform}the program's search path lists ${platform_dir_re} before the test kit's ${kit_dir_re}\\. Put the kit first on the link line: `pkg-config --libs mmlib-testing` before every other package \\(`pkg-config --libs mmlib-testing mmlib-log`, not `mmlib-log mmlib-testing`\\)"
  "${program}")

# MMLibTesting.h used without the kit: built with the kit's flags but linked
# with mmlib's alone.
mmlib_pkg_config(testing_cflags --cflags mmlib-testing)
separate_arguments(testing_cflags UNIX_COMMAND "${testing_cflags}")
set(program "${WORK_DIR}/build_mode_check_without_kit")
mmlib_run("compiling the kit's check without the kit" COMMAND ${CXX_COMPILER}
  -std=c++11 "${MODE_CHECK_SOURCE}" -o "${program}" -pthread ${testing_cflags} ${flags_mmlib}
  -ldl "-Wl,-rpath,${libdir}")
mmlib_expect_first_use_error("a program not linked with the kit"
  "build_mode_check: mmlib::testing: this program runs on [^\n]*libWenloLib\\.so, not on the test kit's libWenloLib\\.so, so nothing of what it logs could be recorded: the program is not linked with the test kit \\(no directory of its search path holds the kit's libWenloLib\\.so\\)\\. Link the program with MMLib::Testing \\(CMake\\) or `pkg-config --libs mmlib-testing`\\."
  "${program}")

set(consumer "${WORK_DIR}/consumer")
mmlib_run("compiling the consumer" COMMAND ${CXX_COMPILER}
  -std=c++11 "${CONSUMER_SOURCE}" -o "${consumer}" ${flags_mmlib} "-Wl,-rpath,${libdir}")
mmlib_run_program(output "${consumer}")
mmlib_expect_text("consumer beside the kit" "${output}" "${EXPECTED_DIR}/consumer.txt")
