// A unit with right message calls only, compiled with each of g++'s options in turn: the checker reports nothing and exits 0.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

int reportDrives(MMDebug& channel, int count, const char* name) {
  channel.mmdebug(2, 0, "%d drives online, first %s", count, name);  // expect-none(right)
  channel.mmDebug(2, 0, "DRV", "moved %lld bytes", 4096LL);  // expect-none(right)
  return count;
}
