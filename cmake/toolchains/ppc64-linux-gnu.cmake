# ppc64-linux-gnu.cmake: powerpc64, big-endian, ELFv1: the shipped target.
# SPDX-License-Identifier: MIT
#   cmake --preset ppc64   (or -DCMAKE_TOOLCHAIN_FILE=<this file>)
set(CMAKE_SYSTEM_PROCESSOR ppc64)
set(MMLIB_TARGET_TRIPLET powerpc64-linux-gnu)
set(MMLIB_QEMU_NAME qemu-ppc64)
set(MMLIB_TARGET_LOADER_NAME ld64.so.1)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross-common.cmake)
