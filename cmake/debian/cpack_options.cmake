# CPACK_PROJECT_CONFIG_FILE: run by cpack before each generator. Only the
# .deb packages carry Debian's documents under /usr/share/doc; the install
# code that adds them (cmake/MMLibPackaging.cmake) runs in the same cpack
# process and sees this variable.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(ENV{MMLIB_DEBIAN_DOCUMENTS} 1)
else()
  unset(ENV{MMLIB_DEBIAN_DOCUMENTS})
endif()
