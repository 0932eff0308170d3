# CPACK_POST_BUILD_SCRIPTS: run by cpack for each generator once its packages
# are made. The .deb files' members get the mode 0644 whatever the builder's
# umask (cmake/deb_member_modes.py), so that two builds give the same bytes.
if(CPACK_GENERATOR STREQUAL "DEB")
  execute_process(
    COMMAND "${CPACK_MMLIB_PYTHON}" "${CPACK_MMLIB_SOURCE_DIR}/cmake/deb_member_modes.py"
      ${CPACK_PACKAGE_FILES}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
