// null_platform.h: a null platform double for the benchmarks, built as its own libWenloLib.so.
// SPDX-License-Identifier: MIT
//
// The benchmark program loads it in place of the stand-in.
//
// getDebugLevel() returns the level the channel was given when it was
// constructed or set up with initialize(). handleMsgEventDebug_NEW() does
// what a facility does just before it writes a line (the prefix and the
// formatted message composed in a stack buffer) and then drops the line
// instead of writing it. Nothing locks or allocates, so a benchmark sees the
// channel's own cost plus the least a real facility must spend on a message.
#ifndef MMLIB_BENCH_NULL_PLATFORM_H
#define MMLIB_BENCH_NULL_PLATFORM_H

#include "EvEvent.h"

namespace null_platform {

// The level that channels constructed or set up from now on get. Channels
// that exist keep theirs until they are set up again.
void setDebugLevel(int level);

}  // namespace null_platform

#endif  // MMLIB_BENCH_NULL_PLATFORM_H
