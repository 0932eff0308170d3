// The header that a target precompiles: its units read it through their commands alone.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

#define MMLIB_PROBE_PRECOMPILED "precompiled"
