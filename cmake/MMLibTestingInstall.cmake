# Install rules of the test kit (testing/), all in the `development`
# component: its recording libWenloLib.so in <prefix>/lib/mmlib-testing/,
# apart from the platform's Base64/ so that it never replaces a platform
# library, its header beside libMMLib's, the CMake component Testing of
# find_package(MMLib) and the pkg-config file mmlib-testing.pc.
#   <prefix>/lib/mmlib-testing/libWenloLib.so   <prefix>/include/MMLibTesting.h
#   <prefix>/include/MMLibTestingBoundary.h     (what MMLibTesting.h reads the kit through)
#   <prefix>/include/MMLibTestingMatchers.h     (GoogleMock matchers; needs GoogleMock when included)
#   <prefix>/lib/cmake/MMLib/MMLibTestingTargets.cmake
#   <prefix>/lib/pkgconfig/mmlib-testing.pc
# Included by MMLibInstall.cmake, whose directory variables it uses.
set(MMLIB_INSTALL_TESTINGDIR ${MMLIB_INSTALL_LIBDIR}/mmlib-testing)

install(TARGETS MMLibTestingPlatform
  LIBRARY DESTINATION ${MMLIB_INSTALL_TESTINGDIR} COMPONENT development)
# A stripped install drops the compilers' version notes, as for libMMLib.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MMLIB_INSTALL_TESTINGDIR}/$<TARGET_FILE_NAME:MMLibTestingPlatform>\")
  endif()" COMPONENT development)
install(TARGETS MMLibTesting EXPORT MMLibTestingTargets COMPONENT development)
install(FILES testing/include/MMLibTesting.h testing/include/MMLibTestingBoundary.h
  testing/include/MMLibTestingMatchers.h
  DESTINATION ${MMLIB_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT MMLibTestingTargets NAMESPACE MMLib::
  DESTINATION ${MMLIB_INSTALL_CMAKEDIR} COMPONENT development)

# Its prefix as mmlib.pc's.
mmlib_install_pc_file(mmlib-testing.pc)
