# linux-cross-common.cmake: shared part of the 64-bit PowerPC toolchain files.
# SPDX-License-Identifier: MIT
#
# Debian's cross compiler for MMLIB_TARGET_TRIPLET, its target root under
# /usr/<triplet>, and qemu-user to run the target's programs (tests, test
# discovery) on the host.
#
# Debian's cross compilers find their headers and libraries by themselves and
# go wrong with --sysroot, so none is given: the root only guides CMake's
# searches and the emulator. A user's own target packages can be added with
# -DCMAKE_FIND_ROOT_PATH=<dir> (appended to here).
# Included by the per-target files, which set MMLIB_TARGET_TRIPLET,
# MMLIB_QEMU_NAME and MMLIB_TARGET_LOADER_NAME first.
if(NOT MMLIB_TARGET_TRIPLET OR NOT MMLIB_QEMU_NAME OR NOT MMLIB_TARGET_LOADER_NAME)
  message(FATAL_ERROR "linux-cross-common.cmake is not a toolchain file itself: use "
    "ppc64-linux-gnu.cmake or ppc64le-linux-gnu.cmake beside it")
endif()
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${MMLIB_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MMLIB_TARGET_TRIPLET}-g++)

set(MMLIB_TARGET_ROOT /usr/${MMLIB_TARGET_TRIPLET})
list(APPEND CMAKE_FIND_ROOT_PATH ${MMLIB_TARGET_ROOT})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
# Programs are the host's; libraries, headers and packages the target's only,
# so that nothing of the host's (its GoogleTest, say) is linked in.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No binfmt handler is assumed: every target program runs through qemu, which
# takes the target's loader and libraries from the root (-L).
find_program(MMLIB_QEMU ${MMLIB_QEMU_NAME} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MMLIB_QEMU} -L ${MMLIB_TARGET_ROOT})
# The target's dynamic loader, for listing a library's dependencies as the
# target resolves them (`<loader> --list`, run under the emulator).
set(MMLIB_TARGET_LOADER ${MMLIB_TARGET_ROOT}/lib/${MMLIB_TARGET_LOADER_NAME})
