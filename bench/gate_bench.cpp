// gate_bench.cpp: the call-site gate of MMLibLog.h against the direct message methods.
// SPDX-License-Identifier: MIT
//
// Also against the floors of suppressed_bench.cpp: suppressed with cheap
// arguments, with an argument that builds a std::string, and DebugMM (number);
// emitted, against the direct call and against the direct call after one more
// level call, which is all the gate may add.
#include <benchmark/benchmark.h>

#include <string>

#include "MMLibLog.h"
#include "channel_setup.h"
#include "comparisons.h"
#include "expensive_argument.h"

namespace bench {
namespace {

void gateSuppressed(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kSuppressedLevel;  // read anew by every iteration
  for (auto _ : state) MMLIB_LOG(debug, mmDebug, level, 0, kTag, kTaggedFormat, kBytes);
}
BENCHMARK(gateSuppressed)->Name("gate/suppressed_mmDebug");

void gateSuppressedString(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kSuppressedLevel;
  for (auto _ : state) {
    MMLIB_LOG(debug, mmDebug, level, 0, kTag, kDescriptionFormat,
              driveDescription(kSerial).c_str());
  }
}
BENCHMARK(gateSuppressedString)->Name("gate/suppressed_mmDebug_string");

void directSuppressedString(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kSuppressedLevel;
  for (auto _ : state) {
    debug.mmDebug(level, 0, kTag, kDescriptionFormat, driveDescription(kSerial).c_str());
  }
}
BENCHMARK(directSuppressedString)->Name("suppressed/mmDebug_string");

void gateSuppressedNumber(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kSuppressedLevel;
  for (auto _ : state) {
    MMLIB_LOG(debug, DebugMM, level, 0, kColumnTag, kTrackingId, kDriveNumber, kNumberFormat,
              kSerial, kBytes);
  }
}
BENCHMARK(gateSuppressedNumber)->Name("gate/suppressed_DebugMM_number");

void gateEmitted(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kEmittedLevel;
  for (auto _ : state) MMLIB_LOG(debug, mmDebug, level, 0, kTag, kTaggedFormat, kBytes);
}
BENCHMARK(gateEmitted)->Name("gate/emitted_mmDebug");

// The direct call with one floor call before it: what the gate may cost.
void directEmittedAfterALevelCall(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kEmittedLevel;
  for (auto _ : state) {
    const bool passes = level <= debug.getDebugLevel();
    benchmark::DoNotOptimize(passes);
    debug.mmDebug(level, 0, kTag, kTaggedFormat, kBytes);
  }
}
BENCHMARK(directEmittedAfterALevelCall)->Name("emitted/mmDebug_after_a_level_call");

constexpr const char kFloor[] = "suppressed/floor_getDebugLevel";

const bool registered = compare({
    {"gate suppressed mmDebug vs getDebugLevel + compare", "gate/suppressed_mmDebug", kFloor,
     RatioKind::kTime, 1.15},
    {"gate suppressed mmDebug, string argument, vs getDebugLevel + compare",
     "gate/suppressed_mmDebug_string", kFloor, RatioKind::kTime, 1.15},
    {"gate suppressed DebugMM number vs getDebugLevel + compare", "gate/suppressed_DebugMM_number",
     kFloor, RatioKind::kTime, 1.15},
    {"direct suppressed mmDebug, string argument, vs getDebugLevel + compare",
     "suppressed/mmDebug_string", kFloor, RatioKind::kTime, kNoGoal},
    {"gate suppressed mmDebug speed vs direct", "gate/suppressed_mmDebug", "suppressed/mmDebug",
     RatioKind::kSpeed, kNoGoal},
    {"gate suppressed mmDebug, string argument, speed vs direct", "gate/suppressed_mmDebug_string",
     "suppressed/mmDebug_string", RatioKind::kSpeed, kNoGoal},
    {"gate suppressed DebugMM number speed vs direct", "gate/suppressed_DebugMM_number",
     "suppressed/DebugMM_number", RatioKind::kSpeed, kNoGoal},
    {"gate emitted mmDebug vs direct after a level call", "gate/emitted_mmDebug",
     "emitted/mmDebug_after_a_level_call", RatioKind::kTime, 1.02},
    {"gate emitted mmDebug vs direct", "gate/emitted_mmDebug", "emitted/mmDebug", RatioKind::kTime,
     kNoGoal},
});

}  // namespace
}  // namespace bench
