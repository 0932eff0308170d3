# Install rules: the library, its headers, the stand-in platform (when it is
# built), a CMake package for find_package(MMLib) and a pkg-config file, in
# three components, which are also the packages (cmake/MMLibPackaging.cmake):
#   runtime      lib/libMMLib.so.1*
#   development  the headers, the libMMLib.so link, the CMake package, mmlib.pc
#   standin      Base64/libWenloLib.so and Base64/include/, the stand-in
#
# The layout is fixed because libMMLib's RUNPATH $ORIGIN:$ORIGIN/../Base64
# depends on it: the library in <prefix>/lib, the platform library in
# <prefix>/Base64 beside it.
#   <prefix>/lib/libMMLib.so*             <prefix>/include/MMDebug.h, MMAlertObject.h,
#                                         MMLibExport.h, MMLibVersion.h
#   <prefix>/Base64/libWenloLib.so        <prefix>/Base64/include/EvEvent.h, EvDebug.h
#   <prefix>/lib/cmake/MMLib/             <prefix>/lib/pkgconfig/mmlib.pc
# (the packages add copies that the system's search finds:
# cmake/MMLibSystemSearchPaths.cmake)
# The stand-in's headers stay under Base64/ with its library, so that the
# whole stand-in can be replaced by the real platform in one directory and
# its headers never shadow the real ones in <prefix>/include.
include(CMakePackageConfigHelpers)

set(MMLIB_INSTALL_LIBDIR lib)
set(MMLIB_INSTALL_INCLUDEDIR include)
set(MMLIB_INSTALL_PLATFORMDIR Base64)
set(MMLIB_INSTALL_CMAKEDIR ${MMLIB_INSTALL_LIBDIR}/cmake/MMLib)
set(MMLIB_INSTALL_PKGCONFIGDIR ${MMLIB_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS MMLib EXPORT MMLibTargets
  LIBRARY DESTINATION ${MMLIB_INSTALL_LIBDIR}
    COMPONENT runtime
    NAMELINK_COMPONENT development)
# A stripped install (--strip, and the packages) also drops the compilers'
# version notes, as Debian's packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MMLIB_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:MMLib>\")
  endif()" COMPONENT runtime)
install(FILES include/MMDebug.h include/MMAlertObject.h include/MMLibExport.h
    ${PROJECT_BINARY_DIR}/include/MMLibVersion.h
  DESTINATION ${MMLIB_INSTALL_INCLUDEDIR}
  COMPONENT development)
install(EXPORT MMLibTargets NAMESPACE MMLib::
  DESTINATION ${MMLIB_INSTALL_CMAKEDIR}
  COMPONENT development)
# The package finds the platform with this module, in whichever form it is
# there: the stand-in, or the real platform a product installs instead.
install(FILES cmake/FindWenloLib.cmake
  DESTINATION ${MMLIB_INSTALL_CMAKEDIR}
  COMPONENT development)
# mmlib_check_formats(), which finds the checker of the mmlib-format-check
# package in this prefix's bin/.
install(FILES cmake/MMLibCheckFormats.cmake
  DESTINATION ${MMLIB_INSTALL_CMAKEDIR}
  COMPONENT development)

if(MMLIB_PLATFORM_STANDIN)
  # The platform's place in this prefix: Base64/, where the stand-in goes
  # or the real platform lies.
  set(MMLIB_PC_PLATFORM_LIBDIR "\${prefix}/${MMLIB_INSTALL_PLATFORMDIR}")
  set(MMLIB_PC_PLATFORM_INCLUDEDIR "\${prefix}/${MMLIB_INSTALL_PLATFORMDIR}/include")
  set(MMLIB_WENLOLIB_ROOT "\${PACKAGE_PREFIX_DIR}")
  set(MMLIB_PLATFORM_HOME "\${PACKAGE_PREFIX_DIR}/${MMLIB_INSTALL_PLATFORMDIR}")
  if(MMLIB_INSTALL_PLATFORM_STANDIN)
    include(MMLibInstallStandIn)
  endif()
else()
  # The real platform is not ours to install. The package finds it again in
  # the root it was found in now.
  get_filename_component(MMLIB_PC_PLATFORM_LIBDIR "${WenloLib_LIBRARY}" DIRECTORY)
  set(MMLIB_PC_PLATFORM_INCLUDEDIR "${WenloLib_INCLUDE_DIR}")
  set(MMLIB_WENLOLIB_ROOT "${WenloLib_ROOT_DIR}")
  set(MMLIB_PLATFORM_HOME "${MMLIB_PC_PLATFORM_LIBDIR}")
endif()

configure_package_config_file(cmake/MMLibConfig.cmake.in
  ${PROJECT_BINARY_DIR}/MMLibConfig.cmake
  INSTALL_DESTINATION ${MMLIB_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/MMLibConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/MMLibConfig.cmake
  ${PROJECT_BINARY_DIR}/MMLibConfigVersion.cmake
  DESTINATION ${MMLIB_INSTALL_CMAKEDIR}
  COMPONENT development)

# mmlib_install_pc_file(<name>): installs ${PROJECT_BINARY_DIR}/<name>,
# configured from cmake/<name>.in with MMLIB_PC_PREFIX, into lib/pkgconfig.
# The prefix is known only when installing: an install names it
# (cmake --install --prefix), and the packages' files are relocatable
# instead, their prefix the directory two levels above their own, so that a
# tree unpacked anywhere (dpkg -x, rpm2cpio, the .tar.gz) is found with
# PKG_CONFIG_PATH alone (MMLIB_RELOCATABLE_PC, cmake/MMLibCPackOptions.cmake).
set(MMLIB_PC_PREFIX "\${pcfiledir}/../..")
function(mmlib_install_pc_file name)
  configure_file(cmake/${name}.in ${PROJECT_BINARY_DIR}/${name} @ONLY)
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
mmlib_install_pc_file(mmlib.pc)
include(MMLibLogInstall)

if(MMLIB_TESTING)
  include(MMLibTestingInstall)
endif()

# Packages are made of the top-level project only, once all of it is read,
# so that every install component (the format checker's too) is known.
if(MMLIB_MASTER_PROJECT)
  cmake_language(DEFER CALL include MMLibPackaging)
endif()
