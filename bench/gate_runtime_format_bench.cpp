// gate_runtime_format_bench.cpp: the gate's run-time format check, with it and without it.
// SPDX-License-Identifier: MIT
//
// Built four times into the benchmark program (bench/CMakeLists.txt), as C++17
// and as C++20, each with the run-time check and with
// MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK: the benchmarks of each build carry its
// name (MMLIB_BENCH_GATE_VARIANT), so that the same statement with and
// without the check runs side by side in one run.
//
// A run-time format is a `const char*` read anew by every iteration from a
// volatile slot, as one from a message table is; the literal is the same
// text written in place, which C++20 checks at compile time.
#include <benchmark/benchmark.h>

#include "MMLibLog.h"
#include "channel_setup.h"
#include "comparisons.h"

#ifndef MMLIB_BENCH_GATE_VARIANT
#error "MMLIB_BENCH_GATE_VARIANT names this build of the file (bench/CMakeLists.txt)"
#endif

namespace bench {
namespace {

// 40 characters and two arguments, a drive's report.
#define MMLIB_BENCH_RUNTIME_FORMAT "drive %s reported %I64d bytes written ok"
static_assert(sizeof MMLIB_BENCH_RUNTIME_FORMAT == 41, "a format of 40 characters");
const char* volatile runtimeFormat = MMLIB_BENCH_RUNTIME_FORMAT;

void emittedRuntimeFormat(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kEmittedLevel;
  for (auto _ : state) {
    const char* const format = runtimeFormat;
    MMLIB_LOG(debug, mmDebug, level, 0, kTag, format, kSerial, kBytes);
  }
}
BENCHMARK(emittedRuntimeFormat)->Name("gate_" MMLIB_BENCH_GATE_VARIANT "/emitted_runtime_format");

void emittedLiteral(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kEmittedLevel;
  for (auto _ : state) {
    MMLIB_LOG(debug, mmDebug, level, 0, kTag, MMLIB_BENCH_RUNTIME_FORMAT, kSerial, kBytes);
  }
}
BENCHMARK(emittedLiteral)->Name("gate_" MMLIB_BENCH_GATE_VARIANT "/emitted_literal");

void suppressedRuntimeFormat(benchmark::State& state) {
  Channel channel(kChannelLevel);
  MMDebug& debug = channel.debug;
  const volatile int level = kSuppressedLevel;
  for (auto _ : state) {
    const char* const format = runtimeFormat;
    MMLIB_LOG(debug, mmDebug, level, 0, kTag, format, kSerial, kBytes);
  }
}
BENCHMARK(suppressedRuntimeFormat)
    ->Name("gate_" MMLIB_BENCH_GATE_VARIANT "/suppressed_runtime_format");

#ifdef MMLIB_BENCH_GATE_COMPARISONS
const bool registered = compare({
    {"gate emitted mmDebug, run-time format of 40 characters, checked vs unchecked (C++17)",
     "gate_cxx17_checked/emitted_runtime_format", "gate_cxx17_unchecked/emitted_runtime_format",
     RatioKind::kTime, 1.10},
    {"gate emitted mmDebug, run-time format, checked vs unchecked (C++20)",
     "gate_cxx20_checked/emitted_runtime_format", "gate_cxx20_unchecked/emitted_runtime_format",
     RatioKind::kTime, 1.10},
    {"gate emitted mmDebug, literal format, with vs without the run-time check (C++20)",
     "gate_cxx20_checked/emitted_literal", "gate_cxx20_unchecked/emitted_literal", RatioKind::kTime,
     1.02},
    {"gate emitted mmDebug, literal format, with vs without the run-time check (C++17)",
     "gate_cxx17_checked/emitted_literal", "gate_cxx17_unchecked/emitted_literal", RatioKind::kTime,
     1.02},
    {"gate suppressed mmDebug, run-time format, checked vs unchecked (C++17)",
     "gate_cxx17_checked/suppressed_runtime_format",
     "gate_cxx17_unchecked/suppressed_runtime_format", RatioKind::kTime, 1.02},
    {"gate suppressed mmDebug, run-time format, checked vs getDebugLevel + compare",
     "gate_cxx17_checked/suppressed_runtime_format", "suppressed/floor_getDebugLevel",
     RatioKind::kTime, 1.15},
});
#endif

}  // namespace
}  // namespace bench
