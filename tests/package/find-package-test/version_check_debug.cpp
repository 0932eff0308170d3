// version_check_debug.cpp: as version_check.cpp, through MMDebug.h alone.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

static_assert(MMLIB_VERSION_MAJOR == EXPECTED_MAJOR, "MMLIB_VERSION_MAJOR");
static_assert(MMLIB_VERSION_MINOR == EXPECTED_MINOR, "MMLIB_VERSION_MINOR");
static_assert(MMLIB_VERSION_PATCH == EXPECTED_PATCH, "MMLIB_VERSION_PATCH");
