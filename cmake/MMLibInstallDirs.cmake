# MMLibInstallDirs.cmake: the install layout and mmlib_install_pc_file(), shared by every folder's install rules.
# SPDX-License-Identifier: MIT
#
# Each target's install rules stand beside the target (src/, platform/,
# testing/); this module, included by the top level when MMLIB_INSTALL is on,
# holds what they share. The components are also the packages
# (cmake/MMLibPackaging.cmake):
#   runtime      lib/libMMLib.so.1*
#   development  the headers, the libMMLib.so link, the CMake package, the
#                pkg-config files, the test kit
#   standin      Base64/libWenloLib.so and Base64/include/, the stand-in
#
# The layout is fixed because libMMLib's RUNPATH $ORIGIN:$ORIGIN/../Base64
# depends on it: the library in <prefix>/lib, the platform library in
# <prefix>/Base64 beside it (the packages add copies that the system's search
# finds: cmake/MMLibSystemSearchPaths.cmake).
include(CMakePackageConfigHelpers)

set(MMLIB_INSTALL_LIBDIR lib)
set(MMLIB_INSTALL_INCLUDEDIR include)
set(MMLIB_INSTALL_PLATFORMDIR Base64)
set(MMLIB_INSTALL_CMAKEDIR ${MMLIB_INSTALL_LIBDIR}/cmake/MMLib)
set(MMLIB_INSTALL_PKGCONFIGDIR ${MMLIB_INSTALL_LIBDIR}/pkgconfig)
set(MMLIB_INSTALL_TESTINGDIR ${MMLIB_INSTALL_LIBDIR}/mmlib-testing)

# mmlib_install_stripped_notes(<component> <installed file>): a stripped
# install (--strip, and the packages) also drops the compilers' version notes
# (.comment) from the installed file, as Debian's packages do.
function(mmlib_install_stripped_notes component file)
  install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\")
  endif()" COMPONENT ${component})
endfunction()

# mmlib_install_pc_file(<name>): installs ${PROJECT_BINARY_DIR}/<name>,
# configured from cmake/<name>.in with MMLIB_PC_PREFIX, into lib/pkgconfig.
# The prefix is known only when installing: an install names it
# (cmake --install --prefix), and the packages' files are relocatable
# instead, their prefix the directory two levels above their own, so that a
# tree unpacked anywhere (dpkg -x, rpm2cpio, the .tar.gz) is found with
# PKG_CONFIG_PATH alone (MMLIB_RELOCATABLE_PC, cmake/MMLibCPackOptions.cmake).
set(MMLIB_PC_PREFIX "\${pcfiledir}/../..")
function(mmlib_install_pc_file name)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.in ${PROJECT_BINARY_DIR}/${name} @ONLY)
  install(CODE "
    file(READ \"${PROJECT_BINARY_DIR}/${name}\" _mmlib_pc)
    if(NOT \"\$ENV{MMLIB_RELOCATABLE_PC}\")
      string(REGEX REPLACE \"^prefix=[^\\n]*\" \"prefix=\${CMAKE_INSTALL_PREFIX}\" _mmlib_pc \"\${_mmlib_pc}\")
    endif()
    file(WRITE \"${PROJECT_BINARY_DIR}/installed/${name}\" \"\${_mmlib_pc}\")"
    COMPONENT development)
  install(FILES ${PROJECT_BINARY_DIR}/installed/${name}
    DESTINATION ${MMLIB_INSTALL_PKGCONFIGDIR}
    COMPONENT development)
endfunction()
