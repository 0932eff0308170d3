# Install rules of the call-site gate, in the `development` component: the
# header beside MMDebug.h with the format dialect that its C++20 check and
# mmlib-format-check share, the target MMLib::Log in the package's export set
# and the pkg-config file mmlib-log.pc.
#   <prefix>/include/MMLibLog.h, MMLibLogInternal.h (its machinery),
#   MMLibLogFormatCheck.h (its C++20 check), MMLibFormatDialect.h
#   <prefix>/lib/pkgconfig/mmlib-log.pc
# Included by MMLibInstall.cmake once it knows the platform's directories.
install(FILES include/MMLibLog.h include/MMLibLogInternal.h include/MMLibLogFormatCheck.h
    include/MMLibFormatDialect.h
  DESTINATION ${MMLIB_INSTALL_INCLUDEDIR} COMPONENT development)
install(TARGETS MMLibLog EXPORT MMLibTargets COMPONENT development)

# Its prefix as mmlib.pc's.
mmlib_install_pc_file(mmlib-log.pc)
