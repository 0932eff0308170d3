// version_check.cpp: the installed headers' version macros against the package's.
// SPDX-License-Identifier: MIT
//
// The version is the one of the package that find_package(MMLib) found
// (EXPECTED_*, from MMLib_VERSION_*), through MMAlertObject.h alone;
// version_check_debug.cpp does the same for MMDebug.h. A mismatch fails the
// build.
#include "MMAlertObject.h"

static_assert(MMLIB_VERSION_MAJOR == EXPECTED_MAJOR, "MMLIB_VERSION_MAJOR");
static_assert(MMLIB_VERSION_MINOR == EXPECTED_MINOR, "MMLIB_VERSION_MINOR");
static_assert(MMLIB_VERSION_PATCH == EXPECTED_PATCH, "MMLIB_VERSION_PATCH");
