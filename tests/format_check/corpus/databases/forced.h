// The header that the command's -include reads before the unit.
// SPDX-License-Identifier: MIT
#define MMLIB_PROBE_FORCED 1
