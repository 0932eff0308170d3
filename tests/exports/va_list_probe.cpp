// va_list_probe.cpp: how this target mangles va_list, for the exports check.
// SPDX-License-Identifier: MIT
//
// Compiled by the target's compiler, so that the check learns the spelling
// (__va_list_tag* on x86-64, char* on 64-bit PowerPC) instead of assuming one.
#include <cstdarg>

void mmlib_va_list_probe(va_list) {}
