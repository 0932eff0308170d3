# MMLibAbi.cmake: the recorded binary interface (MMLIB_ABI_CHECK), dumped and compared.
# SPDX-License-Identifier: MIT
#
# libMMLib is built with full debug information for its classes, and the test
# abi_check (label abi) dumps its interface with libabigail's abidw and compares
# it with the baseline abi/libMMLib.<processor>.abi with abidiff; any difference
# fails. The target abi_update writes the dump over the baseline, on purpose
# only, in the commit that changes the interface.
#
# The baselines are made with g++ 12: another compiler, clang above all,
# describes the same types with other noise, so the check insists on it.
option(MMLIB_ABI_CHECK "Compare libMMLib's binary interface with the recorded one (abidw, abidiff)." OFF)
if(NOT MMLIB_ABI_CHECK)
  return()
endif()

if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
        AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13))
  message(FATAL_ERROR "MMLIB_ABI_CHECK: the ABI baselines are made with g++ 12, not with "
    "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} (${CMAKE_CXX_COMPILER})")
endif()
find_program(MMLIB_ABIDW abidw REQUIRED)
find_program(MMLIB_ABIDIFF abidiff REQUIRED)

# -femit-class-debug-always: every class the library uses is described in
# full, the platform's EvEvent included, not left as a declaration because
# its key function lives elsewhere.
target_compile_options(MMLib PRIVATE -g -femit-class-debug-always)

set(MMLIB_ABI_BASELINE ${PROJECT_SOURCE_DIR}/abi/libMMLib.${CMAKE_SYSTEM_PROCESSOR}.abi)
set(abi_script_args
  -DLIBRARY=$<TARGET_FILE:MMLib>
  -DBASELINE=${MMLIB_ABI_BASELINE}
  "-DHEADER_DIRS=${PROJECT_SOURCE_DIR}/include|$<JOIN:$<TARGET_PROPERTY:WenloLib::headers,INTERFACE_INCLUDE_DIRECTORIES>,|>"
  -DDUMP=${PROJECT_BINARY_DIR}/abi/libMMLib.abi
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
  -DABIDW=${MMLIB_ABIDW}
  -DABIDIFF=${MMLIB_ABIDIFF}
  -DREADELF=${CMAKE_READELF})

enable_testing()
add_test(NAME abi_check
  COMMAND ${CMAKE_COMMAND} ${abi_script_args} -DMODE=check
    -P ${PROJECT_SOURCE_DIR}/tests/abi/check_abi.cmake)
set_tests_properties(abi_check PROPERTIES LABELS abi)

add_custom_target(abi_update
  COMMAND ${CMAKE_COMMAND} ${abi_script_args} -DMODE=update
    -P ${PROJECT_SOURCE_DIR}/tests/abi/check_abi.cmake
  DEPENDS MMLib
  COMMENT "Writing libMMLib's binary interface to ${MMLIB_ABI_BASELINE}"
  VERBATIM)
