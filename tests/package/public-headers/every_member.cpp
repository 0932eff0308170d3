// every_member.cpp: every public member of both classes, used as a program of the layer uses them.
// SPDX-License-Identifier: MIT
//
// In code that every language mode accepts, down to C++98: the copy of MMDebug,
// which the compiler writes only where it is used, included.
#include "MMAlertObject.h"
#include "MMDebug.h"

void useEveryMember(EvDebugFileInstance* instance, char* text) {
  MMDebug debug;
  debug.initialize2(instance, "log", 0LL, true);
  debug.mmdebug(1, 0, "%s", text);
  debug.mmdebug(1, 0, 0, "%s", text);
  debug.mmerror(1, 0, "%s", text);
  debug.mmDebug(1, 0, "TAG", "%s", text);
  debug.mmError(1, 0, "TAG", "%s", text);
  debug.DebugMM(1, 0, "TAG", "0042", "%s", text);
  debug.DebugMM(1, 0, "TAG", 7LL, 12, "%s", text);
  debug.DebugMM(1, 0, "TAG", "SLOT", 7LL, "%s", text);
  MMDebug copy(debug);
  copy = debug;

  MMAlertObject alert(1, 2, text, true);
  alert.init();
  alert.setKeldraId(alert.getKeldraId());
  alert.setContextId(alert.getContextId());
  alert.setOrvaneInfo(alert.getOrvaneId(), alert.getOrvaneName());
  alert.setOrvaneId(1);
  alert.setOrvaneName(text);
  alert.setLibraryInfo(alert.getLibraryId(), text);
  alert.setLibraryId(1);
  alert.setLibraryName(alert.getLibraryName());
  alert.setDrivePoolId(alert.getDrivePoolId());
  alert.setDriveId(alert.getDriveId());
  alert.setScratchPoolId(alert.getScratchPoolId());
  alert.setMediaId(alert.getMediaId());
  alert.setMediaBarcode(alert.getMediaBarcode());
  alert.setVolumeId(alert.getVolumeId());
  alert.setAlertAction(alert.getAlertAction());
  alert.setAlertType(alert.getAlertType());
  alert.setAlertMessage(alert.getAlertMessage());
  if (alert.isSaved() && alert.needSend()) alert.setSend();
  MMAlertObject empty;
  empty = alert;
}
