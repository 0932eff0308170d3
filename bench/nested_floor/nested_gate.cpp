// nested_gate.cpp: the definitions of what nested_gate.h declares.
// SPDX-License-Identifier: MIT
#include "nested_gate.h"

bool nestedGate(EvDebug& channel, int level) { return channel.getDebugLevel() < level; }
