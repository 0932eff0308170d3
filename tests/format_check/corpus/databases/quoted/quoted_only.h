// A header found only through the command's -iquote directory.
// SPDX-License-Identifier: MIT
#define MMLIB_PROBE_QUOTED 1
