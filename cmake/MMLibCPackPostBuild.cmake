# MMLibCPackPostBuild.cmake: the builder's umask and user taken out of the archives.
# SPDX-License-Identifier: MIT
#
# CPACK_POST_BUILD_SCRIPTS: run by cpack for each generator once its packages
# are made. What the builder would leave in the .deb and .tar.gz files (the
# umask, the user) is taken out (cmake/normalise_archives.py), so that two
# builds give the same bytes.
if(CPACK_GENERATOR MATCHES "^(DEB|TGZ)$")
  execute_process(
    COMMAND "${CPACK_MMLIB_PYTHON}" "${CPACK_MMLIB_SOURCE_DIR}/cmake/normalise_archives.py"
      ${CPACK_PACKAGE_FILES}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
