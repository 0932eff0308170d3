# Install rules of the call-site gate, in the `development` component: the
# header beside MMDebug.h, the target MMLib::Log in the package's export set
# and the pkg-config file mmlib-log.pc.
#   <prefix>/include/MMLibLog.h   <prefix>/lib/pkgconfig/mmlib-log.pc
# Included by MMLibInstall.cmake once it knows the platform's directories.
install(FILES include/MMLibLog.h
  DESTINATION ${MMLIB_INSTALL_INCLUDEDIR} COMPONENT development)
install(TARGETS MMLibLog EXPORT MMLibTargets COMPONENT development)

# Its prefix as mmlib.pc's.
mmlib_install_pc_file(mmlib-log.pc)
