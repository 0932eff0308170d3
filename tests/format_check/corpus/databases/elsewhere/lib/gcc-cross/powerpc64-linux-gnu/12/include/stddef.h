// GCC's built-in stddef.h where Debian's cross compilers keep it: clang's own stands in its place.
// SPDX-License-Identifier: MIT
#error "GCC's built-in header of a cross compiler read in place of clang's"
