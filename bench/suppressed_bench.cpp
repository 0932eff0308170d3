// suppressed_bench.cpp: a suppressed message of each message method, against its floor.
// SPDX-License-Identifier: MIT
//
// The floor is the least the contract allows: one call into libWenloLib's
// getDebugLevel() and a compare. Beside it, the same inside one more call into
// a shared library (nested_floor/), which every message method is.
#include <benchmark/benchmark.h>

#include "channel_setup.h"
#include "comparisons.h"
#include "nested_floor/nested_gate.h"

namespace bench {
namespace {

void floorGetDebugLevel(benchmark::State& state) {
  Channel channel(kChannelLevel);
  EvDebug& facility = channel.debug;
  const volatile int level = kSuppressedLevel;  // read anew by every iteration
  for (auto _ : state) {
    const bool suppressed = facility.getDebugLevel() < level;
    benchmark::DoNotOptimize(suppressed);
  }
}
BENCHMARK(floorGetDebugLevel)->Name("suppressed/floor_getDebugLevel");

void floorNestedCall(benchmark::State& state) {
  Channel channel(kChannelLevel);
  EvDebug& facility = channel.debug;
  const volatile int level = kSuppressedLevel;  // read anew by every iteration
  for (auto _ : state) {
    const bool suppressed = nestedGate(facility, level);
    benchmark::DoNotOptimize(suppressed);
  }
}
BENCHMARK(floorNestedCall)->Name("suppressed/floor_nested_call");

void mmdebug(MMDebug& d, int l) { d.mmdebug(l, 0, kTaggedFormat, kBytes); }
void mmdebug3(MMDebug& d, int l) { d.mmdebug(l, 0, 0, kTaggedFormat, kBytes); }
void mmerror(MMDebug& d, int l) { d.mmerror(l, 0, kTaggedFormat, kBytes); }
void mmDebug(MMDebug& d, int l) { d.mmDebug(l, 0, kTag, kTaggedFormat, kBytes); }
void mmError(MMDebug& d, int l) { d.mmError(l, 0, kTag, kTaggedFormat, kBytes); }
void debugMMIdText(MMDebug& d, int l) {
  d.DebugMM(l, 0, kColumnTag, kSerial, kIdTextFormat, kDriveNumber);
}
void debugMMNumber(MMDebug& d, int l) {
  d.DebugMM(l, 0, kColumnTag, kTrackingId, kDriveNumber, kNumberFormat, kSerial, kBytes);
}
void debugMMLabel(MMDebug& d, int l) {
  d.DebugMM(l, 0, kColumnTag, kLabel, kTrackingId, kLabelFormat, kSlot, kBarcode);
}

// Each case logs what the emitted benchmarks log, one level too high. The
// method is a template argument, so the loop calls it directly, as the
// floor calls getDebugLevel().
template <void (*Log)(MMDebug&, int)>
void suppressed(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kSuppressedLevel;  // read anew by every iteration
  for (auto _ : state) Log(debug, level);
}

struct Method {
  const char* name;
  void (*benchmark)(benchmark::State&);
};

constexpr Method kMethods[] = {
    {"mmdebug", suppressed<mmdebug>},
    {"mmdebug_3int", suppressed<mmdebug3>},
    {"mmerror", suppressed<mmerror>},
    {"mmDebug", suppressed<mmDebug>},
    {"mmError", suppressed<mmError>},
    {"DebugMM_idText", suppressed<debugMMIdText>},
    {"DebugMM_number", suppressed<debugMMNumber>},
    {"DebugMM_label", suppressed<debugMMLabel>},
};

bool registerAll() {
  std::vector<Comparison> comparisons;
  for (const Method& method : kMethods) {
    const std::string name = std::string("suppressed/") + method.name;
    benchmark::RegisterBenchmark(name.c_str(), method.benchmark);
    comparisons.push_back({std::string("suppressed ") + method.name + " vs getDebugLevel + compare",
                           name, "suppressed/floor_getDebugLevel", RatioKind::kTime, 2.5});
  }
  comparisons.push_back({"nested call floor vs getDebugLevel + compare",
                         "suppressed/floor_nested_call", "suppressed/floor_getDebugLevel",
                         RatioKind::kTime, kNoGoal});
  for (const Method& method : kMethods) {
    comparisons.push_back({std::string("suppressed ") + method.name + " vs nested call floor",
                           std::string("suppressed/") + method.name, "suppressed/floor_nested_call",
                           RatioKind::kTime, kNoGoal});
  }
  return compare(std::move(comparisons));
}

const bool registered = registerAll();

}  // namespace
}  // namespace bench
