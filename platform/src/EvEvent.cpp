#include "EvEvent.h"

EvEvent::EvEvent() = default;

EvEvent::~EvEvent() = default;
