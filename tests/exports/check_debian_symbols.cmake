# check_debian_symbols.cmake: libmmlib1's symbols file lists exactly what libMMLib exports.
# SPDX-License-Identifier: MIT
#
# The check that the packaging makes (cmake/MMLibDebianSymbols.cmake), run on
# the built library, so that a new or a lost export shows here before a
# package is made: -DLIBRARY, -DSYMBOLS (cmake/debian/libmmlib1.symbols),
# -DREADELF, -DVERSION (the project's) and -DOUTPUT (the file as packaged).
cmake_minimum_required(VERSION 3.25)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/../../cmake")
include(MMLibDebianSymbols)
mmlib_debian_symbols("${OUTPUT}" "${SYMBOLS}" "${LIBRARY}" "${READELF}" "${VERSION}")
