// threads_bench.cpp: DebugMM from 1 to 8 threads on one shared channel and on a channel each.
// SPDX-License-Identifier: MIT
//
// The counts are 1, 2, 4 and 8. Throughput is measured in real time, so the
// ratio is the shared channel's throughput over the private ones'.
#include <benchmark/benchmark.h>

#include <string>

#include "channel_setup.h"
#include "comparisons.h"

namespace bench {
namespace {

constexpr int kThreadCounts[] = {1, 2, 4, 8};
constexpr int kMaxThreads = 8;

// Each channel on cache lines of its own, so that the private channels
// share nothing.
struct alignas(64) PaddedChannel {
  PaddedChannel() : channel(kChannelLevel) {}
  Channel channel;
};

// The numeric column, whose width the object keeps for all threads.
void logNumber(MMDebug& debug) {
  debug.DebugMM(kEmittedLevel, 0, kColumnTag, kTrackingId, kDriveNumber,
                kNumberFormat, kSerial, kBytes);
}

void sharedChannel(benchmark::State& state) {
  static PaddedChannel shared;
  MMDebug& debug = shared.channel.debug;
  for (auto _ : state) logNumber(debug);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void ownChannels(benchmark::State& state) {
  static PaddedChannel own[kMaxThreads];
  MMDebug& debug = own[state.thread_index()].channel.debug;
  for (auto _ : state) logNumber(debug);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(sharedChannel)->Name("threads/DebugMM_shared")->UseRealTime()
    ->Threads(1)->Threads(2)->Threads(4)->Threads(8);
BENCHMARK(ownChannels)->Name("threads/DebugMM_own")->UseRealTime()
    ->Threads(1)->Threads(2)->Threads(4)->Threads(8);

bool registerAll() {
  std::vector<Comparison> comparisons;
  for (const int threads : kThreadCounts) {
    const std::string suffix = "/real_time/threads:" + std::to_string(threads);
    comparisons.push_back({"DebugMM " + std::to_string(threads) +
                               " threads, one channel vs one each",
                           "threads/DebugMM_shared" + suffix,
                           "threads/DebugMM_own" + suffix, RatioKind::kSpeed, 0.9});
  }
  return compare(std::move(comparisons));
}

const bool registered = registerAll();

}  // namespace
}  // namespace bench
