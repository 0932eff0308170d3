// A unit whose compile command carries what changes the code's meaning: it parses only when each option is kept or translated.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

static_assert(MMLIB_PROBE_FROM_RESPONSE_FILE == 7, "a definition from a response file");
static_assert(MMLIB_PROBE_FORCED == 1, "the header of -include");
#ifdef MMLIB_PROBE_UNDEFINED
#error "-U undefines"
#endif
static_assert(static_cast<char>(-1) > 0, "-funsigned-char");
static_assert(sizeof(wchar_t) == 2, "-fshort-wchar");
static_assert(__cplusplus > 202002L, "g++'s -std=c++23");
static_assert(__GNUC__ > 0 && __STRICT_ANSI__, "-std=c++ is strict, not GNU");
#if !__has_include("quoted_only.h")
#error "-iquote"
#endif

void meaning(MMDebug& channel, long long bytes) {
  channel.mmdebug(2, 0, "moved %lld", bytes);  // expect-none(right)
  channel.mmdebug(2, 0, "moved %d", bytes);  // expect(wrong-type): 37: error: argument 1 of '%d'
}
