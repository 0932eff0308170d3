// removed_message.cpp: messages above MMLIB_LOG_MAX_LEVEL at a constant level.
// SPDX-License-Identifier: MIT
//
// The compile test builds this without optimisation and finds no reference to
// what only those messages call, not even the platform's level.
#define MMLIB_LOG_MAX_LEVEL 2

#include "MMLibLog.h"

int onlyInRemovedMessages();

void logAboveTheCap(MMDebug& debug) {
  MMLIB_LOG(debug, mmdebug, 3, 0, "%d", onlyInRemovedMessages());
  MMLIB_LOG(debug, DebugMM, 9, 0, "DRV", 5LL, onlyInRemovedMessages(), "removed");
  MMLIB_LOG_EVERY_N(2, debug, mmdebug, 5, 0, "%d", onlyInRemovedMessages());
  MMLIB_LOG_FIRST_N(2, debug, mmdebug, 5, 0, "%d", onlyInRemovedMessages());
  MMLIB_LOG_EVERY_SEC(2, debug, mmdebug, 5, 0, "%d", onlyInRemovedMessages());
}
