// emitted_bench.cpp: an emitted mmDebug and each emitted DebugMM against the plain-C floor.
// SPDX-License-Identifier: MIT
//
// The floor (plain_c_floor.h) writes the same message; both go into the null
// platform.
#include <benchmark/benchmark.h>

#include <cstdarg>

#include "channel_setup.h"
#include "comparisons.h"
#include "plain_c_floor.h"

// The logging source's own normalisation, measured as a part of the message.
#include "logging/internal/format_routines.h"

namespace bench {
namespace {

using mmlib::logging_internal::ET_snprintf;
using mmlib::logging_internal::fixI64d;

void emittedMmDebug(benchmark::State& state) {
  Channel channel(kChannelLevel);
  for (auto _ : state) channel.debug.mmDebug(kEmittedLevel, 0, kTag, kTaggedFormat, kBytes);
}
// gate_bench.cpp names this run as a reference too, so a rename must be carried into its
// comparisons as well as into the list below.
BENCHMARK(emittedMmDebug)->Name("emitted/mmDebug");

void floorMmDebug(benchmark::State& state) {
  Channel channel(kChannelLevel);
  for (auto _ : state) {
    // Same level, tag, format and value as in emittedMmDebug. A change to one loop must be made in
    // the other, or the ratio compares two different messages.
    floorTagged(channel.debug, kEmittedLevel, 0, kTag, kTaggedFormat, kBytes);
  }
}
BENCHMARK(floorMmDebug)->Name("emitted/floor_mmDebug");

void emittedDebugMMNumber(benchmark::State& state) {
  Channel channel(kChannelLevel);
  for (auto _ : state) {
    // The argument types pick the overload: a long long and then an int after the tag select the
    // number column, here 1002 and 112.
    channel.debug.DebugMM(kEmittedLevel, 0, kColumnTag, kTrackingId, kDriveNumber, kNumberFormat,
                          kSerial, kBytes);
  }
}
BENCHMARK(emittedDebugMMNumber)->Name("emitted/DebugMM_number");

void floorDebugMMNumber(benchmark::State& state) {
  Channel channel(kChannelLevel);
  int width = 2;
  for (auto _ : state) {
    floorNumberColumn(channel.debug, kEmittedLevel, kTrackingId, kColumnTag, kDriveNumber, width,
                      kNumberFormat, kSerial, kBytes);
  }
}
BENCHMARK(floorDebugMMNumber)->Name("emitted/floor_DebugMM_number");

void emittedDebugMMIdText(benchmark::State& state) {
  Channel channel(kChannelLevel);
  for (auto _ : state) {
    // Three strings in a row, tag, id and format, select this overload. Swapping the last two
    // would still compile, with the serial then used as the format.
    channel.debug.DebugMM(kEmittedLevel, 0, kColumnTag, kSerial, kIdTextFormat, kDriveNumber);
  }
}
BENCHMARK(emittedDebugMMIdText)->Name("emitted/DebugMM_idText");

void floorDebugMMIdText(benchmark::State& state) {
  Channel channel(kChannelLevel);
  int width = 2;
  for (auto _ : state) {
    floorIdTextColumn(channel.debug, kEmittedLevel, kColumnTag, kSerial, width, kIdTextFormat,
                      kDriveNumber);
  }
}
BENCHMARK(floorDebugMMIdText)->Name("emitted/floor_DebugMM_idText");

void emittedDebugMMLabel(benchmark::State& state) {
  Channel channel(kChannelLevel);
  for (auto _ : state) {
    channel.debug.DebugMM(kEmittedLevel, 0, kColumnTag, kLabel, kTrackingId, kLabelFormat, kSlot,
                          kBarcode);
  }
}
BENCHMARK(emittedDebugMMLabel)->Name("emitted/DebugMM_label");

void floorDebugMMLabel(benchmark::State& state) {
  Channel channel(kChannelLevel);
  for (auto _ : state) {
    // The floor takes the tracking id before the tag and label, while DebugMM takes it after them.
    floorLabelColumn(channel.debug, kEmittedLevel, kTrackingId, kColumnTag, kLabel, kLabelFormat,
                     kSlot, kBarcode);
  }
}
BENCHMARK(floorDebugMMLabel)->Name("emitted/floor_DebugMM_label");

// The parts of an emitted mmDebug, each alone: the facility call with the
// prefix and normalised format ready, the prefix, the normalised copy.
void handOffReady(EvDebug& facility, const char* prefix, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The facility takes a va_list, hence the variadic wrapper. Formatting consumes the list, so it
  // is started afresh for each message.
  facility.handleMsgEventDebug_NEW(kEmittedLevel, nullptr, 0, 0, prefix, format, args);
  va_end(args);
}

void partFacilityCall(benchmark::State& state) {
  Channel channel(kChannelLevel);
  // Both literals are written out by hand from kTag and kTaggedFormat, so they must follow a
  // change there. The null platform composes 5 prefix characters and 23 of text, and returns 28.
  for (auto _ : state) handOffReady(channel.debug, "[LIB]", "copied %lld bytes", kBytes);
}
BENCHMARK(partFacilityCall)->Name("emitted/part_facility_call");

void partPrefix(benchmark::State& state) {
  for (auto _ : state) {
    char prefix[512];
    ET_snprintf(prefix, 511, "[%s]", kTag);
    // Without this and the clobber the compiler could treat the buffer as unread and drop work
    // that fills it.
    benchmark::DoNotOptimize(prefix);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(partPrefix)->Name("emitted/part_prefix_snprintf");

void partNormalise(benchmark::State& state) {
  const char* format = kTaggedFormat;
  for (auto _ : state) {
    // Hides the pointer's value in each iteration, so that the scan of a constant text cannot be
    // worked out ahead of the loop.
    benchmark::DoNotOptimize(format);
    char* fixed = fixI64d(format);
    benchmark::DoNotOptimize(fixed);
    benchmark::ClobberMemory();
    // The caller owns the new[] copy, so freeing it is part of the measured cost.
    delete[] fixed;
  }
}
BENCHMARK(partNormalise)->Name("emitted/part_fixI64d");

// The strings must equal the names given to BENCHMARK above, character for character. With kTime
// the goal is an upper bound: against a floor of 200 ns, 1.05 allows the method 210 ns. The part_
// runs have no floor and are not listed.
const bool registered = compare({
    {"emitted mmDebug vs plain C", "emitted/mmDebug", "emitted/floor_mmDebug", RatioKind::kTime,
     1.05},
    {"emitted DebugMM number vs plain C", "emitted/DebugMM_number", "emitted/floor_DebugMM_number",
     RatioKind::kTime, 1.05},
    {"emitted DebugMM idText vs plain C", "emitted/DebugMM_idText", "emitted/floor_DebugMM_idText",
     RatioKind::kTime, 1.05},
    {"emitted DebugMM label vs plain C", "emitted/DebugMM_label", "emitted/floor_DebugMM_label",
     RatioKind::kTime, 1.05},
});

}  // namespace
}  // namespace bench
