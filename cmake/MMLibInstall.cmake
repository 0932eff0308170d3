# Install rules: the library, its headers, the stand-in platform (when it is
# built), a CMake package for find_package(MMLib) and a pkg-config file.
#
# The layout is fixed because libMMLib's RUNPATH $ORIGIN:$ORIGIN/../Base64
# depends on it: the library in <prefix>/lib, the platform library in
# <prefix>/Base64 beside it.
#   <prefix>/lib/libMMLib.so*             <prefix>/include/MMDebug.h, MMAlertObject.h
#   <prefix>/Base64/libWenloLib.so        <prefix>/Base64/include/EvEvent.h, EvDebug.h
#   <prefix>/lib/cmake/MMLib/             <prefix>/lib/pkgconfig/mmlib.pc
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
  LIBRARY DESTINATION ${MMLIB_INSTALL_LIBDIR})
install(FILES include/MMDebug.h include/MMAlertObject.h
  DESTINATION ${MMLIB_INSTALL_INCLUDEDIR})
install(EXPORT MMLibTargets NAMESPACE MMLib::
  DESTINATION ${MMLIB_INSTALL_CMAKEDIR})

if(MMLIB_PLATFORM_STANDIN)
  # Its own export set, so that its targets keep the platform's names
  # WenloLib::WenloLib and WenloLib::headers.
  install(TARGETS WenloLib WenloLib_headers EXPORT WenloLibTargets
    LIBRARY DESTINATION ${MMLIB_INSTALL_PLATFORMDIR})
  install(FILES platform/include/EvEvent.h platform/include/EvDebug.h
    DESTINATION ${MMLIB_INSTALL_PLATFORMDIR}/include)
  install(EXPORT WenloLibTargets NAMESPACE WenloLib::
    DESTINATION ${MMLIB_INSTALL_CMAKEDIR})
  set(MMLIB_PC_PLATFORM_LIBDIR "\${prefix}/${MMLIB_INSTALL_PLATFORMDIR}")
  set(MMLIB_PC_PLATFORM_INCLUDEDIR "\${prefix}/${MMLIB_INSTALL_PLATFORMDIR}/include")
  set(MMLIB_WENLOLIB_ROOT "")
else()
  # The real platform is not ours to install. The package finds it again with
  # the same module, from the root it was found in now.
  install(FILES cmake/FindWenloLib.cmake DESTINATION ${MMLIB_INSTALL_CMAKEDIR})
  get_filename_component(MMLIB_PC_PLATFORM_LIBDIR "${WenloLib_LIBRARY}" DIRECTORY)
  set(MMLIB_PC_PLATFORM_INCLUDEDIR "${WenloLib_INCLUDE_DIR}")
  set(MMLIB_WENLOLIB_ROOT "${WenloLib_ROOT_DIR}")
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
  DESTINATION ${MMLIB_INSTALL_CMAKEDIR})

# The prefix is known only when installing (cmake --install --prefix), so the
# pkg-config file is filled in twice: everything else now, the prefix then.
set(MMLIB_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
configure_file(cmake/mmlib.pc.in ${PROJECT_BINARY_DIR}/mmlib.pc.in @ONLY)
install(CODE "configure_file(\"${PROJECT_BINARY_DIR}/mmlib.pc.in\"
                             \"${PROJECT_BINARY_DIR}/mmlib.pc\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/mmlib.pc
  DESTINATION ${MMLIB_INSTALL_PKGCONFIGDIR})

if(MMLIB_TESTING)
  include(MMLibTestingInstall)
endif()
