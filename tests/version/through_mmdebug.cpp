// Includes MMDebug.h and nothing else of the library.
#include "MMDebug.h"
#include "version_macros.h"

VersionMacros versionThroughMMDebug() {
  return {MMLIB_VERSION_MAJOR, MMLIB_VERSION_MINOR, MMLIB_VERSION_PATCH};
}
