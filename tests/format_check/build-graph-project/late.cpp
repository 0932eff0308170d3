// late.cpp: a source added with target_sources() after mmlib_check_formats().
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

void lateDrive(MMDebug& channel, int drive) {
  channel.DebugMM(2, 0, "DRV", "A12", "drive %d online", drive);
}
