// alone.cpp: a source that includes no header of the project.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

void aloneDrive(MMDebug& channel, int drive) {
  channel.DebugMM(2, 0, "DRV", "A12", "drive %d online", drive);
}
