// parent_report.cpp: a function of the parent project's own library.
// SPDX-License-Identifier: MIT
//
// It is exported by the default visibility alone (no attribute).
#include <cstdio>

void parentReport() { std::puts("parent library exported"); }
