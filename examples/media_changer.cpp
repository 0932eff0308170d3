// media_changer.cpp: a small program of the media-management layer and its debug channel.
// SPDX-License-Identifier: MIT
//
// It sets up the channel, reports on a tape library's drives and slots through
// it, and raises an alert for a drive that has gone offline.
//
// The stand-in platform writes the channel to standard error; its level comes
// from WENLO_DEBUG_LEVEL (this program uses 3 unless one is set). Run it with
// a path argument to log to that file instead.
//
// The detail messages go through the call-site gate of MMLibLog.h: at the
// usual level they cost one level call each, and the inventory text that one
// of them shows is not even built.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MMAlertObject.h"
#include "MMDebug.h"
#include "MMLibLog.h"

namespace {

struct Drive {
  int id;
  long long trackingId;
  const char* serial;
  long long bytesWritten;
};

const Drive kDrives[] = {
    {1, 1001, "HU1234A", 734003200LL},
    {112, 1002, "HU99881207", 5368709120LL},
    {7, -1, "-1", 0LL},  // not yet identified
};

// What the library's slots hold, for the detail message.
std::string inventory() {
  const char* const barcodes[] = {"A00014L8", nullptr};  // slots 14 and 15
  std::string text;
  for (int i = 0; i < 2; ++i) {
    if (!text.empty()) text += ", ";
    text += "slot " + std::to_string(14 + i) + " " + (barcodes[i] ? barcodes[i] : "empty");
  }
  return text;
}

// Which of the messages below, at levels 1 to 5, the channel's level leaves
// out. The banner itself is at level 0, so it shows at level 0 and above.
std::string whatIsSuppressed(int level) {
  if (level >= 5) return "every message below is written";
  if (level == 4) return "the message at level 5 below is suppressed";
  if (level == 3) return "the messages at levels 4 and 5 below are suppressed";
  return "the messages at levels " + std::to_string(level + 1) + " to 5 below are suppressed";
}

}  // namespace

int main(int argc, char** argv) {
  setenv("WENLO_DEBUG_LEVEL", "3", /*overwrite=*/0);

  EvDebugFileInstance* logFile = argc > 1 ? new EvDebugFileInstance(argv[1]) : nullptr;
  MMDebug debug;
  debug.initialize2(logFile, "media_changer", 0, true);

  const int level = debug.getDebugLevel();
  debug.mmdebug(0, 0, "debug level %d: %s", level, whatIsSuppressed(level).c_str());
  debug.mmDebug(1, 0, "LIB", "library %s online with %d drives", "TL-2000", 3);
  MMLIB_LOG(debug, mmdebug, 5, 0, "level 5: written at debug level 5 and above only");

  for (const Drive& drive : kDrives) {
    debug.DebugMM(2, 0, "DRV", drive.trackingId, drive.id, "serial %s, %I64d bytes written",
                  drive.serial, drive.bytesWritten);
  }
  for (const Drive& drive : kDrives) {
    debug.DebugMM(3, 0, "DRV", drive.serial, "drive %d ready", drive.id);
  }
  debug.DebugMM(2, 0, "SLT", "SLOT", 1001LL, "slot %d holds %s", 14, "A00014L8");
  debug.DebugMM(2, 0, "SLT", nullptr, -1LL, "slot %d is empty", 15);
  MMLIB_LOG(debug, DebugMM, 4, 0, "SLT", "SLOT", 1001LL,
            "level 4: written at debug level 4 and above only, %s", inventory().c_str());

  MMAlertObject alert(/*alertType=*/3, /*alertAction=*/1, nullptr, true);
  alert.setLibraryInfo(1, const_cast<char*>("TL-2000"));
  alert.setDriveId(12);
  alert.setMediaId(88);
  alert.setMediaBarcode(const_cast<char*>("A00014L8"));
  char message[] = "drive 12 went offline during a write";
  alert.setAlertMessage(message);
  debug.mmError(0, 0, "ALERT", "type %d action %d library %s drive %d medium %s: %s",
                alert.getAlertType(), alert.getAlertAction(), alert.getLibraryName(),
                alert.getDriveId(), alert.getMediaBarcode(), alert.getAlertMessage());
  alert.setSend();
  debug.mmerror(0, 0, "alert %s", alert.needSend() ? "still to be sent" : "sent");

  delete logFile;
  return EXIT_SUCCESS;
}
