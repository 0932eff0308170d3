// drive_messages.cpp: message calls for the mmlib_check_formats() test, one wrong under WRONG_CALL.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

void driveOnline(MMDebug& channel, int drive, long long bytes) {
  channel.DebugMM(2, 0, "DRV", "A12", "drive %d online", drive);
#ifdef WRONG_CALL
  channel.mmDebug(2, 0, "DRV", "moved %I64u bytes", bytes);
#else
  channel.mmDebug(2, 0, "DRV", "moved %I64d bytes", bytes);
#endif
}

#ifdef BEYOND_CLANG
// GCC's own builtin, which no clang knows: g++ compiles the unit, whose
// calls clang reads all the same.
void stopTheDrive() __attribute__((noreturn));
typedef char stopsForGood[__builtin_has_attribute(stopTheDrive, noreturn) ? 1 : -1];
#endif

#ifdef DOES_NOT_COMPILE
void driveOffline(MMDebug& channel) { channel.mmDebug(2, 0, "DRV", "offline") }
#endif

#ifdef WITH_MAIN
int main() { return 0; }
#endif
