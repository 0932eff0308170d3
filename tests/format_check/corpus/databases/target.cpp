// A unit compiled by a cross compiler: parsed for that compiler's target, with its own C++ library.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <string>

#include "MMDebug.h"

#if !defined(__powerpc64__) || __BYTE_ORDER__ != MMLIB_PROBE_BYTE_ORDER
#error "not parsed for the compiler's target"
#endif
static_assert(sizeof(long double) == 16, "the target's long double");

void target(MMDebug& channel, const std::string& name, std::int64_t size) {
  channel.mmdebug(2, 0, "%s: %ld", name.c_str(), size);  // expect-none(right)
  channel.mmdebug(2, 0, "%s: %d", name.c_str(), size);  // expect(wrong-type): 49: error: argument 2 of '%d'
}
