# MMLibCPackOptions.cmake: what cpack sets before each generator.
# SPDX-License-Identifier: MIT
#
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
  # CPack 3.25 asks ${RPM_EXECUTABLE} whether rpm knows weak dependencies
  # (Suggests), but never sets it, and leaves them out.
  find_program(RPM_EXECUTABLE rpm)
endif()
# The development package's copies in the system's search directories
# (cmake/MMLibSystemSearchPaths.cmake): in the .deb and .rpm files, which
# install into the system, not in the .tar.gz, unpacked anywhere.
# Every package's .pc files are relocatable (mmlib_install_pc_file, cmake/MMLibInstallDirs.cmake).
set(ENV{MMLIB_RELOCATABLE_PC} 1)
unset(ENV{MMLIB_SYSTEM_FILES})
if(CPACK_GENERATOR MATCHES "^(DEB|RPM)$")
  set(ENV{MMLIB_SYSTEM_FILES} 1)
endif()

# Reproducible packages: every time stamp in them is the time of the last
# commit, SOURCE_DATE_EPOCH, unless the builder sets it. CPack's archives
# (.tar.gz, .deb) take it for every member, rpmbuild for its files and its
# build time (cmake/MMLibRpmPackaging.cmake). Without git (a source archive),
# the time of CHANGELOG.md, which the archive keeps.
# The commit is recorded in the packages' SPDX documents.
set(CPACK_MMLIB_COMMIT "")
if(CPACK_MMLIB_GIT)
  execute_process(COMMAND "${CPACK_MMLIB_GIT}" -C "${CPACK_MMLIB_SOURCE_DIR}" log -1 --format=%H:%ct
    OUTPUT_VARIABLE _mmlib_head OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _mmlib_git_result ERROR_QUIET)
  if(_mmlib_git_result EQUAL 0 AND _mmlib_head MATCHES "^([0-9a-f]+):([0-9]+)$")
    set(CPACK_MMLIB_COMMIT "${CMAKE_MATCH_1}")
    set(_mmlib_commit_time "${CMAKE_MATCH_2}")
  endif()
endif()
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  if(CPACK_MMLIB_COMMIT)
    set(ENV{SOURCE_DATE_EPOCH} "${_mmlib_commit_time}")
  else()
    file(TIMESTAMP "${CPACK_MMLIB_SOURCE_DIR}/CHANGELOG.md" _mmlib_changelog_time "%s" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${_mmlib_changelog_time}")
  endif()
endif()
if(NOT CPACK_MMLIB_COMMIT)
  set(CPACK_MMLIB_COMMIT "NOASSERTION")
endif()
