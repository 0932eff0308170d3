// linux_only.cpp: a source behind a generator expression.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

void linux_onlyDrive(MMDebug& channel, int drive) {
  channel.DebugMM(2, 0, "DRV", "A12", "drive %d online", drive);
}
