// with_pch.cpp: a source of a target whose headers are precompiled.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

void precompiledDrive(MMDebug& channel, int drive) {
  channel.mmdebug(2, 0, "drive %d online", drive);
}
