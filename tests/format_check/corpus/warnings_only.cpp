// Calls whose findings are all warnings: each is reported, and the run exits with 0.
// Expectations as in calls_cxx98.cpp.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

#define OF_ALL "\0 of all"

void warnedOnly(MMDebug& channel, int count) {
  channel.mmdebug(2, 0, "done %d\0 of all", count);  // expect(embedded-nul): 25: warning: the format holds a NUL; the text after it is never printed
  channel.mmdebug(2, 0, "done %d" OF_ALL, count);  // expect(embedded-nul): 35: warning: the format holds a NUL
  channel.mmdebug(2, 0, "done %d", count, count);  // expect(extra): 43: warning: argument 2 ('int') is not used
}
