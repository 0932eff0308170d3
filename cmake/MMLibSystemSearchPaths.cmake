# MMLibSystemSearchPaths.cmake: the development package's files in the system's search directories.
# SPDX-License-Identifier: MIT
#
# An installed package is then found with no environment variable and no -D (the
# .deb and .rpm files only; the .tar.gz and `cmake --install` stay within their
# prefix):
#   /usr/share/pkgconfig/mmlib.pc, mmlib-log.pc, mmlib-testing.pc
#       copies of <prefix>/lib/pkgconfig's with the prefix written out:
#       pkgconf takes ${pcfiledir} from the path it found a file by, not from
#       the file a link points to, so neither a link nor the relocatable
#       prefix=${pcfiledir}/../.. would lead from here to <prefix>
#   /usr/share/cmake/MMLib/MMLibConfig.cmake, MMLibConfigVersion.cmake
#       forward find_package(MMLib) to <prefix>/lib/cmake/MMLib, by a path
#       relative to their own, so that a root unpacked elsewhere (a sysroot,
#       dpkg --root) forwards within itself
# Both directories are searched by pkg-config and by CMake on Debian and on
# RPM distributions whatever the architecture. Included by MMLibPackaging.cmake.
set(mmlib_system_pc_files mmlib.pc mmlib-log.pc)
if(MMLIB_TESTING)
  list(APPEND mmlib_system_pc_files mmlib-testing.pc)
endif()
set(mmlib_system_code [==[
if("$ENV{MMLIB_SYSTEM_FILES}")
  foreach(_mmlib_pc IN ITEMS @mmlib_system_pc_files@)
    file(READ "@PROJECT_BINARY_DIR@/${_mmlib_pc}" _mmlib_text)
    string(REGEX REPLACE "^prefix=[^\n]*" "prefix=${CMAKE_INSTALL_PREFIX}" _mmlib_text "${_mmlib_text}")
    file(WRITE "@PROJECT_BINARY_DIR@/system/${_mmlib_pc}" "${_mmlib_text}")
  endforeach()
  file(RELATIVE_PATH _mmlib_package_dir /usr/share/cmake/MMLib
    "${CMAKE_INSTALL_PREFIX}/@MMLIB_INSTALL_CMAKEDIR@")
  foreach(_mmlib_file MMLibConfig.cmake MMLibConfigVersion.cmake)
    file(WRITE "@PROJECT_BINARY_DIR@/system/${_mmlib_file}"
      "# Forwards to the package in ${CMAKE_INSTALL_PREFIX}/@MMLIB_INSTALL_CMAKEDIR@.\n"
      "include(\"\${CMAKE_CURRENT_LIST_DIR}/${_mmlib_package_dir}/${_mmlib_file}\")\n")
  endforeach()
  file(INSTALL DESTINATION /usr/share/pkgconfig TYPE FILE
    FILES @mmlib_system_pc_paths@)
  file(INSTALL DESTINATION /usr/share/cmake/MMLib TYPE FILE
    FILES "@PROJECT_BINARY_DIR@/system/MMLibConfig.cmake"
          "@PROJECT_BINARY_DIR@/system/MMLibConfigVersion.cmake")
endif()
]==])
list(TRANSFORM mmlib_system_pc_files PREPEND "\"${PROJECT_BINARY_DIR}/system/"
  OUTPUT_VARIABLE mmlib_system_pc_paths)
list(TRANSFORM mmlib_system_pc_paths APPEND "\"")
list(JOIN mmlib_system_pc_paths " " mmlib_system_pc_paths)
string(CONFIGURE "${mmlib_system_code}" mmlib_system_code @ONLY)
install(CODE "${mmlib_system_code}" COMPONENT development)
