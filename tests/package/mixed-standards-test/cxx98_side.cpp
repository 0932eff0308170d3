// cxx98_side.cpp: the C++98 half of the program.
// SPDX-License-Identifier: MIT
#include "cxx98_side.h"

#if __cplusplus != 199711L
#error "this translation unit must be compiled as C++98"
#endif

long cxx98Language() { return __cplusplus; }

unsigned long cxx98SizeOfChannel() { return sizeof(MMDebug); }

MMDebug* cxx98NewChannel() { return new MMDebug; }

// The caller owns the copy and must hand it to cxx98Delete().
MMDebug* cxx98CopyOf(const MMDebug& channel) { return new MMDebug(channel); }

// Deleting here lets the side that allocated a channel in cxx98NewChannel() or cxx98CopyOf() also
// free it.
void cxx98Delete(MMDebug* channel) { delete channel; }

void cxx98Assign(MMDebug& to, const MMDebug& from) { to = from; }

void cxx98LogNumber(MMDebug& channel, int number) {
  // The one number fills both the column argument and the text.
  channel.DebugMM(1, 0, "C98", -1LL, number, "number %d", number);
}

void cxx98LogIdText(MMDebug& channel, const char* idText) {
  channel.DebugMM(1, 0, "C98", idText, "id %s", idText);
}
