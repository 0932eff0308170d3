// A function of the parent project's own library, exported by the default
// visibility alone (no attribute).
#include <cstdio>

void parentReport() { std::puts("parent library exported"); }
