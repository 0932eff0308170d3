// A unit recorded only as clang's front end ran it (Bear's `clang -cc1 ... -Eonly` of a -MM step): read as that command means.
// SPDX-License-Identifier: MIT
#include <cstddef>

#include "MMDebug.h"

static_assert(MMLIB_PROBE_FRONT_END == 1, "the record's definitions");

void frontEnd(MMDebug& channel, std::size_t size) {
  channel.mmdebug(2, 0, "%zu", size);  // expect-none(right)
  channel.mmdebug(2, 0, "%d", size);  // expect(wrong-type): 31: error: argument 1 of '%d'
}
