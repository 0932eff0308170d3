// Stand-in for the platform's event base class of libWenloLib.so.
#ifndef WENLO_EVEVENT_H
#define WENLO_EVEVENT_H

#include "EvDebug.h"

// An event object of the platform; through its EvDebug base every event is
// also a logging channel. Its only virtual operation is the destructor.
class EvEvent : public EvDebug {
 public:
  EvEvent();
  virtual ~EvEvent();
};

#endif  // WENLO_EVEVENT_H
