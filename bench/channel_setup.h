// channel_setup.h: the channels and messages that the benchmarks share.
// SPDX-License-Identifier: MIT
//
// A benchmark and its floor thus log exactly the same thing.
#ifndef MMLIB_BENCH_CHANNEL_SETUP_H
#define MMLIB_BENCH_CHANNEL_SETUP_H

#include "MMDebug.h"
#include "null_platform/null_platform.h"

namespace bench {

// Channels run at kChannelLevel; messages at kEmittedLevel pass the gate,
// messages at kSuppressedLevel do not.
//
// A loop whose level is a run-time value reads it from a `const volatile
// int` in every iteration: one load from the stack, the same in a benchmark
// and its floor. benchmark::DoNotOptimize(level) once before the loop is not
// enough: Google Benchmark 1.7.1's DoNotOptimize(int&) under g++ 12 -O2 was
// seen to drop the store of the level into the slot it then compared with.
constexpr int kChannelLevel = 3;
constexpr int kEmittedLevel = 2;
constexpr int kSuppressedLevel = 4;

// A tagged message with one 64-bit integer, as the comparisons with spdlog
// log it too.
constexpr const char kTag[] = "LIB";
constexpr const char kTaggedFormat[] = "copied %I64d bytes";
constexpr long long kBytes = 5368709120LL;

// The column messages, from the layer's drive report.
constexpr const char kColumnTag[] = "DRV";
constexpr long long kTrackingId = 1002;
constexpr int kDriveNumber = 112;
constexpr const char kSerial[] = "HU99881207";
constexpr const char kNumberFormat[] = "serial %s, %I64d bytes written";
constexpr const char kIdTextFormat[] = "drive %d ready";
constexpr const char kLabel[] = "SLOT";
constexpr const char kLabelFormat[] = "slot %d holds %s";
constexpr const char kBarcode[] = "A00014L8";
constexpr int kSlot = 14;

// An MMDebug set up on the null platform at `level`.
struct Channel {
  explicit Channel(int level) {
    null_platform::setDebugLevel(level);
    debug.initialize2(nullptr, "bench", 0, true);
  }
  MMDebug debug;
};

}  // namespace bench

#endif  // MMLIB_BENCH_CHANNEL_SETUP_H
