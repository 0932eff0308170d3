// report.h: a header with a message call of its own, included by first.cpp and second.cpp.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

inline void reportBytes(MMDebug& channel, long long bytes) {
  channel.mmDebug(2, 0, "RPT", "moved %lld bytes", bytes);
}
