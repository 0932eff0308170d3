// A unit compiled with each C++ standard in turn: it parses only as the standard its command names.
// SPDX-License-Identifier: MIT
#if __cplusplus != MMLIB_PROBE_CPLUSPLUS
#error "not parsed as the command's standard"
#endif
#if defined(__STRICT_ANSI__) != MMLIB_PROBE_STRICT
#error "strict and GNU modes mistaken for each other"
#endif

int standard() { return 0; }
