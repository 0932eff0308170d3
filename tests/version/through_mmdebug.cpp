// through_mmdebug.cpp: includes MMDebug.h and nothing else of the library.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"
#include "version_macros.h"

VersionMacros versionThroughMMDebug() {
  return {MMLIB_VERSION_MAJOR, MMLIB_VERSION_MINOR, MMLIB_VERSION_PATCH};
}
