// A unit whose compiler has system headers of its own (corpus/databases/elsewhere/), as a cross compiler has.
// SPDX-License-Identifier: MIT
#include <limits.h>
#include <stddef.h>

#include "MMDebug.h"
#include "compiler_only.h"

void compilerHeaders(MMDebug& channel, size_t size) {
  channel.mmdebug(2, 0, "%s: %zu", MMLIB_PROBE_COMPILER_ONLY, size);  // expect-none(right)
  channel.mmdebug(2, 0, "%s: %d", MMLIB_PROBE_COMPILER_ONLY, size);  // expect(wrong-type): 62: error: argument 2 of '%d'
}
