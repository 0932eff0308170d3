// first.cpp: a source that includes report.h.
// SPDX-License-Identifier: MIT
#include "report.h"

void firstDrive(MMDebug& channel, int drive) {
  channel.DebugMM(2, 0, "DRV", "A12", "drive %d online", drive);
}
