# CPACK_PROJECT_CONFIG_FILE: run by cpack before each generator. Only the
# .deb packages carry Debian's documents under /usr/share/doc, only the .rpm
# packages the licence under /usr/share/licenses; the install code that adds
# them (cmake/MMLibPackaging.cmake, MMLibRpmPackaging.cmake) runs in the same
# cpack process and sees these variables.
unset(ENV{MMLIB_DEBIAN_DOCUMENTS})
unset(ENV{MMLIB_RPM_DOCUMENTS})
if(CPACK_GENERATOR STREQUAL "DEB")
  set(ENV{MMLIB_DEBIAN_DOCUMENTS} 1)
  # Each package's description starts with a summary of its own; CPack would
  # put the project's summary before it.
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  set(ENV{MMLIB_RPM_DOCUMENTS} 1)
endif()
