// GCC's fixed limits.h where GCC keeps it: clang's own stands in its place.
// SPDX-License-Identifier: MIT
#error "GCC's fixed header read in place of clang's"
