# real_platform_test.cmake: builds the library against a platform library found in WenloLib_ROOT.
# SPDX-License-Identifier: MIT
#
# The platform directory is laid out here from the stand-in's own build
# (include/EvEvent.h, include/EvDebug.h, lib/libWenloLib.so). Then the test runs
# that build's unit tests and example, installs it, and builds and runs the
# example against the installed package, which must find the same platform
# library again by itself.
#   SOURCE_DIR        the library's source tree
#   PLATFORM_LIBRARY  the stand-in's built libWenloLib.so
#   PLATFORM_HEADERS  the stand-in's header directory
#   EXPECTED_DIR      the expected outputs
#   WORK_DIR          scratch directory, emptied first
#   WERROR            MMLIB_WERROR of the outer build
include(${CMAKE_CURRENT_LIST_DIR}/package_test_helpers.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(platform "${WORK_DIR}/wenlo")
file(COPY "${PLATFORM_HEADERS}/EvEvent.h" "${PLATFORM_HEADERS}/EvDebug.h"
  DESTINATION "${platform}/include")
file(COPY "${PLATFORM_LIBRARY}" DESTINATION "${platform}/lib")

set(build "${WORK_DIR}/build")
mmlib_configure_and_build("${SOURCE_DIR}" "${build}"
  -DMMLIB_PLATFORM_STANDIN=OFF "-DWenloLib_ROOT=${platform}"
  -DMMLIB_TEST=ON -DMMLIB_EXAMPLES=ON -DMMLIB_INSTALL=ON "-DMMLIB_WERROR=${WERROR}")
mmlib_expect_cached("${build}" WenloLib_INCLUDE_DIR "${platform}/include")
mmlib_expect_cached("${build}" WenloLib_LIBRARY "${platform}/lib/libWenloLib.so")
# No stand-in is built: Base64/ of the build tree holds only a link to the
# platform's library, so that libMMLib's RUNPATH finds it there.
file(READ_SYMLINK "${build}/Base64/libWenloLib.so" linked)
if(NOT linked STREQUAL "${platform}/lib/libWenloLib.so")
  message(FATAL_ERROR "${build}/Base64/libWenloLib.so points to '${linked}'")
endif()

# The default test suite, the exports check of the library included, passes
# against the found platform as it does against the stand-in. The slow tests
# build the project yet again and prove nothing of the platform that the
# outer build's own have not: they are left to the outer build.
# As many at once as the nested build's jobs: the processors ctest gave this test.
set(jobs "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
if(NOT jobs)
  set(jobs 2)
endif()
message(STATUS "running the unit tests of the build against the platform library")
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${build}" --no-tests=error --parallel ${jobs}
    --label-exclude slow
  RESULT_VARIABLE rc OUTPUT_VARIABLE summary ERROR_VARIABLE summary)
if(NOT rc EQUAL 0)
  # Only the failed ones, with their output.
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${build}" --rerun-failed
    --output-on-failure OUTPUT_VARIABLE failed ERROR_VARIABLE failed)
  message(FATAL_ERROR "the unit tests of the build against the platform library failed:\n${failed}")
endif()
mmlib_expect_contains("the unit tests" "${summary}" "100% tests passed")
mmlib_run_program(output "${build}/examples/media_changer")
mmlib_expect_text("media_changer of that build" "${output}" "${EXPECTED_DIR}/media_changer.txt")

# Installed, the package leaves the platform where it is and points at it.
set(prefix "${WORK_DIR}/prefix")
mmlib_run("installing" COMMAND ${CMAKE_COMMAND} --install "${build}" --prefix "${prefix}")
if(EXISTS "${prefix}/Base64")
  message(FATAL_ERROR "the package installed a platform library of its own in ${prefix}/Base64")
endif()
# Nor, by default, the test kit, which would stand for the real platform.
if(EXISTS "${prefix}/lib/mmlib-testing")
  message(FATAL_ERROR "the package installed the test kit, off by default with a real platform")
endif()
file(READ "${prefix}/lib/pkgconfig/mmlib.pc" pc)
mmlib_expect_contains("mmlib.pc" "${pc}" "platformincludedir=${platform}/include\n")
mmlib_expect_contains("mmlib.pc" "${pc}" "platformlibdir=${platform}/lib\n")

mmlib_package_options(package_options "${prefix}")
mmlib_configure_and_build("${SOURCE_DIR}/examples" "${WORK_DIR}/example" ${package_options})
mmlib_expect_cached("${WORK_DIR}/example" WenloLib_LIBRARY "${platform}/lib/libWenloLib.so")
mmlib_run_program(output "${WORK_DIR}/example/media_changer")
mmlib_expect_text("media_changer against the installed package" "${output}"
  "${EXPECTED_DIR}/media_changer.txt")

# Moving the build tree between the stand-in and the platform: the stand-in
# built, then the platform's link in its place, then the stand-in again. The
# platform library being newer than the stand-in's objects (as an updated
# platform is), the link must not pass for the stand-in's up-to-date output.
function(configure_and_build_platform standin)
  mmlib_run("configuring with MMLIB_PLATFORM_STANDIN=${standin}" COMMAND
    ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${build}" -DMMLIB_PLATFORM_STANDIN=${standin})
  mmlib_run("building with MMLIB_PLATFORM_STANDIN=${standin}" COMMAND
    ${CMAKE_COMMAND} --build "${build}" --target MMLib)
endfunction()
configure_and_build_platform(ON)
configure_and_build_platform(OFF)
if(NOT IS_SYMLINK "${build}/Base64/libWenloLib.so")
  message(FATAL_ERROR "${build}/Base64/libWenloLib.so does not link to the platform library")
endif()
file(TOUCH "${platform}/lib/libWenloLib.so")
configure_and_build_platform(ON)
if(IS_SYMLINK "${build}/Base64/libWenloLib.so" OR NOT EXISTS "${build}/Base64/libWenloLib.so")
  message(FATAL_ERROR "${build}/Base64/libWenloLib.so is not the stand-in's own library")
endif()
