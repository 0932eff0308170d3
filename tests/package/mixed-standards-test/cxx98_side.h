// cxx98_side.h: what the C++98 unit does with the channels it shares.
// SPDX-License-Identifier: MIT
//
// The message methods are called in both, so each side lays its columns out
// from the widths the other side left behind.
#ifndef MMLIB_MIXED_STANDARDS_CXX98_SIDE_H
#define MMLIB_MIXED_STANDARDS_CXX98_SIDE_H

#include "MMDebug.h"

// __cplusplus and sizeof(MMDebug) as the C++98 side sees them.
long cxx98Language();
unsigned long cxx98SizeOfChannel();

// A channel constructed, copied and destroyed by code compiled as C++98.
MMDebug* cxx98NewChannel();
MMDebug* cxx98CopyOf(const MMDebug& channel);
void cxx98Delete(MMDebug* channel);
// Assignment written by the C++98 compiler.
void cxx98Assign(MMDebug& to, const MMDebug& from);

// Numeric and identifier messages logged from the C++98 side.
void cxx98LogNumber(MMDebug& channel, int number);
void cxx98LogIdText(MMDebug& channel, const char* idText);

#endif  // MMLIB_MIXED_STANDARDS_CXX98_SIDE_H
