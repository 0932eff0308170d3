// A unit that g++ compiles and no clang parses whole (GCC's
// __builtin_has_attribute): the checker warns of it with clang's error, and
// checks every call that clang could read.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

[[noreturn]] void stopTheLibrary();
static_assert(__builtin_has_attribute(stopTheLibrary, noreturn), "the library stops for good");

void beyondClang(MMDebug& channel, long long bytes, const char* drive) {
  channel.mmdebug(2, 0, "%s moved %lld bytes", drive, bytes);  // expect-none(right)
  channel.mmdebug(2, 0, "%s moved %d bytes", drive, bytes);  // expect(wrong-type): 53: error: argument 2 of '%d'
}
