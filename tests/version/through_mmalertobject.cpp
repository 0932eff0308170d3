// through_mmalertobject.cpp: includes MMAlertObject.h and nothing else of the library.
// SPDX-License-Identifier: MIT
#include "MMAlertObject.h"
#include "version_macros.h"

VersionMacros versionThroughMMAlertObject() {
  return {MMLIB_VERSION_MAJOR, MMLIB_VERSION_MINOR, MMLIB_VERSION_PATCH};
}
