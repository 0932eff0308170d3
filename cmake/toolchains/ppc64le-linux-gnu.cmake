# ppc64le-linux-gnu.cmake: powerpc64le, little-endian, ELFv2.
# SPDX-License-Identifier: MIT
#   cmake --preset ppc64le   (or -DCMAKE_TOOLCHAIN_FILE=<this file>)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(MMLIB_TARGET_TRIPLET powerpc64le-linux-gnu)
set(MMLIB_QEMU_NAME qemu-ppc64le)
set(MMLIB_TARGET_LOADER_NAME ld64.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross-common.cmake)
