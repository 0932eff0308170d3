// EvEvent.h: the stand-in for the platform's event base class of libWenloLib.so.
// SPDX-License-Identifier: MIT
/// @file EvEvent.h
/// @brief The stand-in for the platform's event base class of libWenloLib.so.
#ifndef WENLO_EVEVENT_H
#define WENLO_EVEVENT_H

#include "EvDebug.h"

/// @brief An event object of the platform; through its EvDebug base every
/// event is also a logging channel.
///
/// Its only virtual operation is the destructor. MMDebug derives from it.
class EvEvent : public EvDebug {
 public:
  /// Constructs the EvDebug base.
  EvEvent();
  /// Destroys the event; virtual, so an MMDebug may be deleted through it.
  virtual ~EvEvent();
};

#endif  // WENLO_EVEVENT_H
