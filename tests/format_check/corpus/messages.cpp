// What a finding says, where its words are easy to get wrong: the role of a '*' that has no
// argument, what to pass instead of a class object, and positions past the first few arguments.
// Expectations as in calls_cxx98.cpp.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

struct DriveCounters {
  int reads;
  int writes;
};

void starsWithoutArguments(MMDebug& channel) {
  channel.mmdebug(2, 0, "%*d");  // expect(missing-star): 26: error: argument 1 (the field width '*') of '%*d': missing; it takes int
  channel.mmdebug(2, 0, "%*.*d", 5);  // expect(missing-star): 26: error: argument 2 (the precision '.*') of '%*.*d': missing; it takes int
}

void plainClassObjects(MMDebug& channel, const DriveCounters& counters) {
  channel.mmdebug(2, 0, "%d", counters.reads);  // expect-none(right)
  channel.mmdebug(2, 0, "%d", counters);  // expect(class): 31: error: argument 1 of '%d': 'const DriveCounters' is a class object, which cannot pass through "..."; it takes a 32-bit integer (int, unsigned int): pass a number, a pointer or a C text
}

void manyArguments(MMDebug& channel) {
  channel.mmdebug(2, 0, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20);  // expect-none(right)
  channel.mmdebug(2, 0, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, "18", 19, 20, 21);  // expect(many): 147: error: argument 18 of '%d': 'const char *' is not a 32-bit integer || 161: warning: argument 21 ('int') is not used
}
