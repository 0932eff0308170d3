// EvEvent.cpp: the definitions of what EvEvent.h declares.
// SPDX-License-Identifier: MIT
#include "EvEvent.h"

EvEvent::EvEvent() = default;

EvEvent::~EvEvent() = default;
