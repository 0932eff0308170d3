// consumer.cpp: a program of the media-management layer outside this repository's tree.
// SPDX-License-Identifier: MIT
//
// It sees only the installed headers and libraries, found through
// find_package(MMLib) or pkg-config, and is compiled as C++11.
#include <cstdlib>

#include "MMAlertObject.h"
#include "MMDebug.h"

int main() {
  MMDebug debug;
  debug.initialize2(nullptr, "consumer", 0, false);

  char message[] = "scratch pool 4 is empty";
  MMAlertObject alert(/*type=*/2, /*action=*/5, message, /*isSaved=*/false);
  alert.setScratchPoolId(4);
  debug.mmError(1, 0, "ALERT", "type %d action %d library %s: %s", alert.getAlertType(),
                alert.getAlertAction(), alert.getLibraryName(), alert.getAlertMessage());
  debug.DebugMM(1, 0, "POOL", 77LL, alert.getScratchPoolId(), "saved %s, %I64d media left",
                alert.isSaved() ? "yes" : "no", 0LL);
  debug.mmdebug(2, 0, "above the stand-in's default level 1: never written");
  return alert.needSend() ? EXIT_SUCCESS : EXIT_FAILURE;
}
