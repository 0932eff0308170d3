#include "nested_gate.h"

bool nestedGate(EvDebug& channel, int level) { return channel.getDebugLevel() < level; }
