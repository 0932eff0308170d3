// drive_report.h: a routine of a media-management program, as its own code would have it.
// SPDX-License-Identifier: MIT
//
// It sets up the drives' log and reports a drive that went offline. Its tests
// (drive_report_test.cpp, drive_report_gtest.cpp) check what it logs.
#ifndef MMLIB_EXAMPLES_DRIVE_REPORT_H
#define MMLIB_EXAMPLES_DRIVE_REPORT_H

#include "MMDebug.h"

inline int openDriveLog(MMDebug& log) { return log.initialize2(nullptr, "drives", 0, false); }

// The drive's line at level 2 with the request's tracking id, the error at
// level 0, and a detail at level 4 that is written only when asked for.
inline void reportDriveOffline(MMDebug& log, long long trackingId, int drive,
                               const char* barcode, long long bytes) {
  log.DebugMM(2, 0, "DRV", trackingId, drive, "offline with %s, %I64d bytes written", barcode,
              bytes);
  log.mmError(0, 0, "DRV", "drive %d went offline during a write", drive);
  log.mmdebug(4, 0, "drive %d: retry table cleared", drive);
}

#endif  // MMLIB_EXAMPLES_DRIVE_REPORT_H
