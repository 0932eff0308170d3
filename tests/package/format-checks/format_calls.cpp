// format_calls.cpp: every message method called with matching and mismatched arguments.
// SPDX-License-Identifier: MIT
//
// The format-check test compiles this file and expects a format warning on
// exactly the lines marked "format warning expected" when MMLIB_CHECK_FORMATS
// is defined, and no diagnostic at all when it is not. A call whose arguments
// match must not warn: that shows the attribute names the right format and
// first argument of each method, counting the implicit `this`.
#include "MMDebug.h"

void logThroughEveryMethod(MMDebug& debug, long long bytes, const char* serial, int drive) {
  debug.mmdebug(1, 0, "copied %lld bytes", bytes);
  debug.mmdebug(1, 0, "copied %s bytes", bytes);  // format warning expected
  debug.mmdebug(1, 0, 0, "drive %d", drive);
  debug.mmdebug(1, 0, 0, "drive %s", drive);  // format warning expected
  debug.mmerror(1, 0, "serial %s", serial);
  debug.mmerror(1, 0, "serial %d", serial);  // format warning expected
  debug.mmDebug(1, 0, "LIB", "drive %d serial %s", drive, serial);
  debug.mmDebug(1, 0, "LIB", "drive %d serial %s", serial, drive);  // format warning expected
  debug.mmError(1, 0, "LIB", "copied %lld bytes", bytes);
  debug.mmError(1, 0, "LIB", "copied %lld bytes");  // format warning expected
  debug.DebugMM(1, 0, "DRV", serial, "drive %d", drive);
  debug.DebugMM(1, 0, "DRV", serial, "drive %d", bytes);  // format warning expected
  debug.DebugMM(1, 0, "DRV", bytes, drive, "serial %s", serial);
  debug.DebugMM(1, 0, "DRV", bytes, drive, "serial %s", drive);  // format warning expected
  debug.DebugMM(1, 0, "SLT", "SLOT", bytes, "slot %d", drive);
  debug.DebugMM(1, 0, "SLT", "SLOT", bytes, "slot %d", serial);  // format warning expected
  // The Windows conversion that the channel rewrites is foreign to the
  // checker: the reason the checks are off by default.
  debug.mmdebug(1, 0, "copied %I64d bytes", bytes);  // format warning expected
}
