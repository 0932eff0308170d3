/* An assembler unit, as CMake's ASM language and Bear record it: neither C nor C++, left out. */
/* SPDX-License-Identifier: MIT */
#define MMLIB_PROBE_SYMBOL mmlib_probe_assembler
	.globl MMLIB_PROBE_SYMBOL
MMLIB_PROBE_SYMBOL:
	ret
