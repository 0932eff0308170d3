// version_macros.h: the version macros as each public header brings them.
// SPDX-License-Identifier: MIT
//
// Seen from a translation unit that includes that header alone.
#ifndef MMLIB_TESTS_VERSION_MACROS_H
#define MMLIB_TESTS_VERSION_MACROS_H

struct VersionMacros {
  int major;
  int minor;
  int patch;
};

VersionMacros versionThroughMMDebug();
VersionMacros versionThroughMMAlertObject();

#endif  // MMLIB_TESTS_VERSION_MACROS_H
