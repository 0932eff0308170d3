/* A C unit beside the C++ ones, as a mixed build's database holds it: parsed as C, with its command's standard. */
/* SPDX-License-Identifier: MIT */
#include <stdio.h>

#ifdef __cplusplus
#error "a C unit parsed as C++"
#endif
#if defined(MMLIB_PROBE_STDC_VERSION) && __STDC_VERSION__ != MMLIB_PROBE_STDC_VERSION
#error "not parsed as the command's C standard"
#endif

int c_unit(void) { return puts("C"); }
