// A header that only the compiler installed elsewhere has among its system headers.
// SPDX-License-Identifier: MIT
#define MMLIB_PROBE_COMPILER_ONLY "compiler-only"
