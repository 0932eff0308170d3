# MMLibCPackPreBuild.cmake: the Depends and bills of materials, computed before the packages are made.
# SPDX-License-Identifier: MIT
#
# CPACK_PRE_BUILD_SCRIPTS: run by cpack for each generator once every
# component is installed into its staging tree, before the packages are made
# (cmake/MMLibPackaging.cmake sets the CPACK_MMLIB_* variables it reads).
#  - Debian: each package's Depends, computed from its objects for the target
#    they are built for (and the libraries they load at run time), and from
#    the files its program reads at run time
#    (cmake/MMLibDebianDepends.cmake); RPM computes its own requirements
#    (cmake/MMLibRpmPackaging.cmake).
#  - Debian: the symbols file of a library's package (libmmlib1), checked
#    against the library it carries (cmake/MMLibDebianSymbols.cmake) and added
#    to its control archive.
#  - Debian and RPM: each package's SPDX document (cmake/spdx_document.py),
#    put beside its licence in the package and next to the package files.
#  - Every generator: the directories of the staging trees get the mode 0755,
#    whatever the builder's umask (the files are installed with explicit
#    modes); the archives take the time of the last commit (SOURCE_DATE_EPOCH,
#    cmake/MMLibCPackOptions.cmake).
# cpack run in the build directory reads this file with no policy set
# (if(IN_LIST) needs CMP0057); the package workflow sets them.
cmake_policy(VERSION 3.25)
include("${CPACK_MMLIB_SOURCE_DIR}/cmake/MMLibDebianDepends.cmake")
include("${CPACK_MMLIB_SOURCE_DIR}/cmake/MMLibDebianSymbols.cmake")
foreach(_mmlib_tool PYTHON READELF)
  if(NOT CPACK_MMLIB_${_mmlib_tool})
    message(FATAL_ERROR "The packages need ${_mmlib_tool} (python3, readelf), which the "
      "configuration did not find: install it and configure again")
  endif()
endforeach()

set(_mmlib_version "${CPACK_PACKAGE_VERSION}-${CPACK_MMLIB_RELEASE}")
# SPDX writes an organisation's address in parentheses.
string(REGEX REPLACE " <([^>]*)>$" " (\\1)" _mmlib_supplier "${CPACK_PACKAGE_CONTACT}")
foreach(_mmlib_component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${_mmlib_component}" _mmlib_upper)
  set(_mmlib_staging "${CPACK_TEMPORARY_DIRECTORY}/${_mmlib_component}")
  if(NOT IS_DIRECTORY "${_mmlib_staging}")
    continue()
  endif()
  file(GLOB_RECURSE _mmlib_dirs LIST_DIRECTORIES ON "${_mmlib_staging}/*")
  foreach(_mmlib_dir IN ITEMS "${_mmlib_staging}" LISTS _mmlib_dirs)
    if(IS_DIRECTORY "${_mmlib_dir}" AND NOT IS_SYMLINK "${_mmlib_dir}")
      file(CHMOD "${_mmlib_dir}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()

  if(CPACK_GENERATOR STREQUAL "DEB")
    set(_mmlib_package "${CPACK_DEBIAN_${_mmlib_upper}_PACKAGE_NAME}")
    mmlib_debian_depends(_mmlib_computed "${_mmlib_staging}" "${CPACK_MMLIB_SYMBOL_TABLE}"
      "${CPACK_MMLIB_READELF}" SKIP ${CPACK_MMLIB_OWN_SONAMES}
      LOADS ${CPACK_MMLIB_${_mmlib_upper}_LOADS})
    # The packages of the files its program reads at run time (the format
    # checker's clang resource headers).
    set(_mmlib_file_relations "")
    if(CPACK_MMLIB_${_mmlib_upper}_RUNTIME_FILES)
      mmlib_debian_file_depends(_mmlib_file_relations ${CPACK_MMLIB_${_mmlib_upper}_RUNTIME_FILES})
    endif()
    set(_mmlib_relations ${CPACK_MMLIB_${_mmlib_upper}_DEBIAN_RELATIONS} ${_mmlib_computed}
      ${_mmlib_file_relations})
    list(JOIN _mmlib_relations ", " _mmlib_relations)
    set(CPACK_DEBIAN_${_mmlib_upper}_PACKAGE_DEPENDS "${_mmlib_relations}")
    message(STATUS "${_mmlib_package}: Depends: ${_mmlib_relations}")
    # The packages of the programs it runs when they are there (the format
    # checker's clang driver): recommended.
    if(CPACK_MMLIB_${_mmlib_upper}_RECOMMENDED_FILES)
      mmlib_debian_file_packages(_mmlib_recommended ${CPACK_MMLIB_${_mmlib_upper}_RECOMMENDED_FILES})
      list(JOIN _mmlib_recommended ", " _mmlib_recommended)
      set(CPACK_DEBIAN_${_mmlib_upper}_PACKAGE_RECOMMENDS "${_mmlib_recommended}")
      message(STATUS "${_mmlib_package}: Recommends: ${_mmlib_recommended}")
    endif()
    if(CPACK_MMLIB_${_mmlib_upper}_SYMBOLS)
      set(_mmlib_symbols "${CPACK_TEMPORARY_DIRECTORY}/control-${_mmlib_component}/symbols")
      mmlib_debian_symbols("${_mmlib_symbols}" "${CPACK_MMLIB_${_mmlib_upper}_SYMBOLS}"
        "${_mmlib_staging}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_MMLIB_${_mmlib_upper}_LIBRARY}"
        "${CPACK_MMLIB_READELF}" "${CPACK_PACKAGE_VERSION}")
      set(CPACK_DEBIAN_${_mmlib_upper}_PACKAGE_CONTROL_EXTRA "${_mmlib_symbols}")
    endif()
    set(_mmlib_document "./usr/share/doc/${_mmlib_package}/${_mmlib_package}.spdx.json")
    set(_mmlib_architecture "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
    if(CPACK_DEBIAN_${_mmlib_upper}_PACKAGE_ARCHITECTURE)
      set(_mmlib_architecture "${CPACK_DEBIAN_${_mmlib_upper}_PACKAGE_ARCHITECTURE}")
    endif()
    set(_mmlib_copy "${_mmlib_package}_${_mmlib_version}_${_mmlib_architecture}")
    set(_mmlib_type deb)
  elseif(CPACK_GENERATOR STREQUAL "RPM")
    set(_mmlib_package "${CPACK_RPM_${_mmlib_upper}_PACKAGE_NAME}")
    # What rpmbuild will find the objects to require, for the document only.
    mmlib_debian_depends(_mmlib_unused "${_mmlib_staging}" "${CPACK_MMLIB_SYMBOL_TABLE}"
      "${CPACK_MMLIB_READELF}" SKIP ${CPACK_MMLIB_OWN_SONAMES}
      LOADS ${CPACK_MMLIB_${_mmlib_upper}_LOADS} NEEDS _mmlib_needs)
    set(_mmlib_relations ${CPACK_MMLIB_${_mmlib_upper}_RPM_RELATIONS} ${_mmlib_needs})
    list(JOIN _mmlib_relations ", " _mmlib_relations)
    set(_mmlib_document "./usr/share/licenses/${_mmlib_package}/${_mmlib_package}.spdx.json")
    set(_mmlib_architecture "${CPACK_RPM_PACKAGE_ARCHITECTURE}")
    if(CPACK_RPM_${_mmlib_upper}_PACKAGE_ARCHITECTURE)
      set(_mmlib_architecture "${CPACK_RPM_${_mmlib_upper}_PACKAGE_ARCHITECTURE}")
    endif()
    set(_mmlib_copy "${_mmlib_package}-${_mmlib_version}.${_mmlib_architecture}")
    set(_mmlib_type rpm)
    # Marked as licence data, kept on a system that leaves documents out.
    string(SUBSTRING "${_mmlib_document}" 1 -1 _mmlib_listed)
    list(APPEND CPACK_RPM_${_mmlib_upper}_USER_FILELIST "%license ${_mmlib_listed}")
  else()
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_MMLIB_PYTHON}" "${CPACK_MMLIB_SOURCE_DIR}/cmake/spdx_document.py"
      --root "${_mmlib_staging}"
      --document "${_mmlib_document}"
      --copy "${CPACK_PACKAGE_DIRECTORY}/${_mmlib_copy}.spdx.json"
      --name "${_mmlib_package}"
      --version "${_mmlib_version}"
      --architecture "${_mmlib_architecture}"
      --type ${_mmlib_type}
      --summary "${CPACK_MMLIB_${_mmlib_upper}_SUMMARY}"
      --license "${CPACK_RPM_PACKAGE_LICENSE}"
      --copyright "${CPACK_MMLIB_COPYRIGHT}"
      --supplier "Organization: ${_mmlib_supplier}"
      --depends "${_mmlib_relations}"
      --commit "${CPACK_MMLIB_COMMIT}"
      --source-date-epoch "$ENV{SOURCE_DATE_EPOCH}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
