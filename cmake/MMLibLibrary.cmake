# MMLibLibrary.cmake: mmlib_add_library(target OUTPUT_DIRECTORY dir)
# SPDX-License-Identifier: MIT
#
# libMMLib from its sources, as every build of it is made: C++17, hidden
# visibility, the exports of src/exports.map and nothing else, no undefined
# symbols, VERSION and SOVERSION from the project. The library itself and the
# benchmarks' unhardened copy of it are both made here, so the two cannot
# drift apart; each adds its own run-time path, flags and dependencies.
function(mmlib_add_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "" ${ARGN})
  add_library(${target} SHARED
    ${PROJECT_SOURCE_DIR}/src/logging/MMDebug.cpp
    ${PROJECT_SOURCE_DIR}/src/alert/MMAlertObject.cpp)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME MMLib
    CXX_STANDARD 17
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
  target_link_options(${target} PRIVATE
    LINKER:--no-undefined
    LINKER:--version-script=${PROJECT_SOURCE_DIR}/src/exports.map)
  set_property(TARGET ${target} APPEND PROPERTY
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/exports.map)
  mmlib_enable_warnings(${target})
endfunction()
