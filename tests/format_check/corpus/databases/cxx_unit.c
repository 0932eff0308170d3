// A C++ unit in a .c file (CMake's LANGUAGE CXX: g++ -x c++): parsed as C++, in g++'s default standard.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

#if __cplusplus != MMLIB_PROBE_CPLUSPLUS
#error "not parsed as the compiler's C++ standard"
#endif

void cxxUnit(MMDebug& channel, long long bytes) {
  channel.mmdebug(2, 0, "moved %lld", bytes);  // expect-none(right)
  channel.mmdebug(2, 0, "moved %u", bytes);  // expect(wrong-type): 37: error: argument 1 of '%u'
}
