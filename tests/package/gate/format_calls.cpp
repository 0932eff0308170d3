// format_calls.cpp: every message method through the gate, arguments matching and not.
// SPDX-License-Identifier: MIT
//
// The last ones are at a level above MMLIB_LOG_MAX_LEVEL, whose calls are
// removed but still checked. The format-check test expects a format warning on
// exactly the lines marked "format warning expected" with MMLIB_CHECK_FORMATS,
// and no diagnostic at all without it.
#define MMLIB_LOG_MAX_LEVEL 5

#include "MMLibLog.h"

// One call a line, as the test reads them.
// clang-format off
void logThroughTheGate(MMDebug& debug, long long bytes, const char* serial, int drive) {
  MMLIB_LOG(debug, mmdebug, 1, 0, "copied %lld bytes", bytes);
  MMLIB_LOG(debug, mmdebug, 1, 0, "copied %s bytes", bytes);  // format warning expected
  MMLIB_LOG(debug, mmdebug, 1, 0, 0, "drive %d", drive);
  MMLIB_LOG(debug, mmdebug, 1, 0, 0, "drive %s", drive);  // format warning expected
  MMLIB_LOG(debug, mmerror, 1, 0, "serial %s", serial);
  MMLIB_LOG(debug, mmerror, 1, 0, "serial %d", serial);  // format warning expected
  MMLIB_LOG(debug, mmDebug, 1, 0, "LIB", "drive %d serial %s", drive, serial);
  MMLIB_LOG(debug, mmDebug, 1, 0, "LIB", "drive %d serial %s", serial, drive);  // format warning expected
  MMLIB_LOG(debug, mmError, 1, 0, "LIB", "copied %lld bytes", bytes);
  MMLIB_LOG(debug, mmError, 1, 0, "LIB", "copied %lld bytes");  // format warning expected
  MMLIB_LOG(debug, DebugMM, 1, 0, "DRV", serial, "drive %d", drive);
  MMLIB_LOG(debug, DebugMM, 1, 0, "DRV", serial, "drive %d", bytes);  // format warning expected
  MMLIB_LOG(debug, DebugMM, 1, 0, "DRV", bytes, drive, "serial %s", serial);
  MMLIB_LOG(debug, DebugMM, 1, 0, "DRV", bytes, drive, "serial %s", drive);  // format warning expected
  MMLIB_LOG(debug, DebugMM, 1, 0, "SLT", "SLOT", bytes, "slot %d", drive);
  MMLIB_LOG(debug, DebugMM, 1, 0, "SLT", "SLOT", bytes, "slot %d", serial);  // format warning expected
  MMLIB_LOG_EVERY_N(2, debug, mmdebug, 1, 0, "drive %d", drive);
  MMLIB_LOG_EVERY_N(2, debug, mmdebug, 1, 0, "drive %s", drive);  // format warning expected
  MMLIB_LOG_FIRST_N(2, debug, mmDebug, 1, 0, "LIB", "serial %s", serial);
  MMLIB_LOG_FIRST_N(2, debug, mmDebug, 1, 0, "LIB", "serial %d", serial);  // format warning expected
  MMLIB_LOG_EVERY_SEC(2, debug, mmerror, 1, 0, "copied %lld", bytes);
  MMLIB_LOG_EVERY_SEC(2, debug, mmerror, 1, 0, "copied %d", bytes);  // format warning expected
  MMLIB_LOG(debug, mmdebug, 9, 0, "removed %d", drive);
  MMLIB_LOG(debug, mmdebug, 9, 0, "removed %s", drive);  // format warning expected
  MMLIB_LOG_EVERY_N(2, debug, DebugMM, 9, 0, "DRV", bytes, drive, "removed %s", serial);
  MMLIB_LOG_EVERY_N(2, debug, DebugMM, 9, 0, "DRV", bytes, drive, "removed %s", bytes);  // format warning expected
}
// clang-format on
