// spdlog_bench.cpp: spdlog, as a program would use it instead of this channel.
// SPDX-License-Identifier: MIT
//
// A logger with a null sink, a debug message suppressed by the logger's
// run-time level, and the same message emitted. spdlog formats the message into
// memory before it hands it to the sink, which drops it. The message is the tag
// and one 64-bit integer, as in the channel's suppressed and emitted mmDebug
// benchmarks that it is compared with. (spdlog 1.10's null_sink_mt and
// null_sink_st are the same type, on a null mutex.)
#include <benchmark/benchmark.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>

#include <memory>

#include "channel_setup.h"
#include "comparisons.h"

namespace bench {
namespace {

std::shared_ptr<spdlog::logger> nullLogger(spdlog::level::level_enum level) {
  auto logger = std::make_shared<spdlog::logger>(
      "bench", std::make_shared<spdlog::sinks::null_sink_mt>());
  logger->set_level(level);
  return logger;
}

void spdlogSuppressed(benchmark::State& state) {
  const auto logger = nullLogger(spdlog::level::info);
  for (auto _ : state) logger->debug("[{}]copied {} bytes", kTag, kBytes);
}
BENCHMARK(spdlogSuppressed)->Name("spdlog/suppressed");

void spdlogEmitted(benchmark::State& state) {
  const auto logger = nullLogger(spdlog::level::debug);
  for (auto _ : state) logger->debug("[{}]copied {} bytes", kTag, kBytes);
}
BENCHMARK(spdlogEmitted)->Name("spdlog/emitted");

const bool registered = compare({
    {"suppressed mmDebug speed vs spdlog debug()", "suppressed/mmDebug",
     "spdlog/suppressed", RatioKind::kSpeed, 3.0},
    {"emitted mmDebug speed vs spdlog into memory", "emitted/mmDebug",
     "spdlog/emitted", RatioKind::kSpeed, 1.0},
    {"emitted plain-C floor speed vs spdlog into memory", "emitted/floor_mmDebug",
     "spdlog/emitted", RatioKind::kSpeed, kNoGoal},
});

}  // namespace
}  // namespace bench
