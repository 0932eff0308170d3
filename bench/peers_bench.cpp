// peers_bench.cpp: the peers' call-site gates on a suppressed message.
// SPDX-License-Identifier: MIT
//
// Each runs with the message of the channel's mmDebug benchmarks and with the
// expensive argument:
// - glog: VLOG(1) at verbosity 0 (its level sits in memory, one per site)
//   and LOG_IF with a run-time condition;
// - spdlog: debug() (which evaluates its arguments), SPDLOG_LOGGER_DEBUG
//   (compiled in here: the active level is set to trace) and the
//   should_log() guard a program writes around a call.
// Each is compared with the one-call floor of suppressed_bench.cpp.
#define SPDLOG_ACTIVE_LEVEL SPDLOG_LEVEL_TRACE

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "channel_setup.h"
#include "comparisons.h"
#include "expensive_argument.h"

namespace bench {
namespace {

void glogVlog(benchmark::State& state) {
  // FLAGS_v is global to the process, so both VLOG benchmarks set it themselves and do not depend
  // on which runs first or alone. VLOG(1) needs a verbosity of at least 1, so at 0 nothing is
  // logged.
  FLAGS_v = 0;
  for (auto _ : state) VLOG(1) << "[" << kTag << "]copied " << kBytes << " bytes";
}
BENCHMARK(glogVlog)->Name("glog/VLOG_suppressed");

void glogVlogString(benchmark::State& state) {
  FLAGS_v = 0;
  // VLOG skips the whole stream expression when it is off, so driveDescription() is not called and
  // no 40-character string is allocated.
  for (auto _ : state) VLOG(1) << "[" << kTag << "]drive " << driveDescription(kSerial);
}
BENCHMARK(glogVlogString)->Name("glog/VLOG_suppressed_string");

void glogLogIf(benchmark::State& state) {
  const volatile int level = kSuppressedLevel;  // read anew by every iteration
  // Both operands are volatile: with plain constants the compiler could settle 4 <= 3 as false
  // beforehand and leave an empty loop.
  const volatile int threshold = kChannelLevel;
  for (auto _ : state) {
    LOG_IF(INFO, level <= threshold) << "[" << kTag << "]copied " << kBytes << " bytes";
  }
}
BENCHMARK(glogLogIf)->Name("glog/LOG_IF_suppressed");

void glogLogIfString(benchmark::State& state) {
  const volatile int level = kSuppressedLevel;
  const volatile int threshold = kChannelLevel;
  for (auto _ : state) {
    // The stream operands are evaluated after the condition holds, so the string is not built
    // here.
    LOG_IF(INFO, level <= threshold) << "[" << kTag << "]drive " << driveDescription(kSerial);
  }
}
BENCHMARK(glogLogIfString)->Name("glog/LOG_IF_suppressed_string");

// The level is info, above debug, so the benchmarks' debug messages are dropped. The logger is
// constructed directly and does not enter spdlog's registry, which refuses a second logger of the
// same name; thus each benchmark can make its own "peers".
std::shared_ptr<spdlog::logger> infoLogger() {
  auto logger =
      std::make_shared<spdlog::logger>("peers", std::make_shared<spdlog::sinks::null_sink_mt>());
  logger->set_level(spdlog::level::info);
  return logger;
}

void spdlogDebugString(benchmark::State& state) {
  const auto logger = infoLogger();
  // debug() is an ordinary call, so driveDescription() runs before the level is tested: each
  // iteration pays for building and freeing the string although the message is dropped.
  for (auto _ : state) logger->debug("[{}]drive {}", kTag, driveDescription(kSerial));
}
BENCHMARK(spdlogDebugString)->Name("spdlog/suppressed_string");

void spdlogMacro(benchmark::State& state) {
  const auto logger = infoLogger();
  // The macro expands to nothing when SPDLOG_ACTIVE_LEVEL is above debug, so the define must stay
  // ahead of the spdlog includes; otherwise this would time an empty loop.
  for (auto _ : state) SPDLOG_LOGGER_DEBUG(logger, "[{}]copied {} bytes", kTag, kBytes);
}
BENCHMARK(spdlogMacro)->Name("spdlog/SPDLOG_LOGGER_DEBUG_suppressed");

void spdlogMacroString(benchmark::State& state) {
  const auto logger = infoLogger();
  for (auto _ : state) {
    SPDLOG_LOGGER_DEBUG(logger, "[{}]drive {}", kTag, driveDescription(kSerial));
  }
}
BENCHMARK(spdlogMacroString)->Name("spdlog/SPDLOG_LOGGER_DEBUG_suppressed_string");

void spdlogShouldLog(benchmark::State& state) {
  const auto logger = infoLogger();
  for (auto _ : state) {
    // should_log() returns false here and the body is not entered. For a message that passes,
    // debug() would test the level a second time.
    if (logger->should_log(spdlog::level::debug)) {
      logger->debug("[{}]copied {} bytes", kTag, kBytes);
    }
  }
}
BENCHMARK(spdlogShouldLog)->Name("spdlog/should_log_suppressed");

void spdlogShouldLogString(benchmark::State& state) {
  const auto logger = infoLogger();
  for (auto _ : state) {
    if (logger->should_log(spdlog::level::debug)) {
      // Inside the guard the string is built after the test has passed, unlike in
      // spdlogDebugString, which logs the same text.
      logger->debug("[{}]drive {}", kTag, driveDescription(kSerial));
    }
  }
}
BENCHMARK(spdlogShouldLogString)->Name("spdlog/should_log_suppressed_string");

// Must match the run name of the floor in suppressed_bench.cpp exactly, since comparisons refer to
// runs by name.
constexpr const char kFloor[] = "suppressed/floor_getDebugLevel";

// A ratio here is the peer's time over the floor's: 6 ns against 2 ns gives 3. Every row has
// kNoGoal, so the table informs and sets no bound.
const bool registered = compare({
    {"glog VLOG(1) at verbosity 0 vs getDebugLevel + compare", "glog/VLOG_suppressed", kFloor,
     RatioKind::kTime, kNoGoal},
    {"glog VLOG(1), string argument, vs getDebugLevel + compare", "glog/VLOG_suppressed_string",
     kFloor, RatioKind::kTime, kNoGoal},
    {"glog LOG_IF vs getDebugLevel + compare", "glog/LOG_IF_suppressed", kFloor, RatioKind::kTime,
     kNoGoal},
    {"glog LOG_IF, string argument, vs getDebugLevel + compare", "glog/LOG_IF_suppressed_string",
     kFloor, RatioKind::kTime, kNoGoal},
    {"spdlog debug() vs getDebugLevel + compare", "spdlog/suppressed", kFloor, RatioKind::kTime,
     kNoGoal},
    {"spdlog debug(), string argument, vs getDebugLevel + compare", "spdlog/suppressed_string",
     kFloor, RatioKind::kTime, kNoGoal},
    {"spdlog SPDLOG_LOGGER_DEBUG vs getDebugLevel + compare",
     "spdlog/SPDLOG_LOGGER_DEBUG_suppressed", kFloor, RatioKind::kTime, kNoGoal},
    {"spdlog SPDLOG_LOGGER_DEBUG, string argument, vs getDebugLevel + compare",
     "spdlog/SPDLOG_LOGGER_DEBUG_suppressed_string", kFloor, RatioKind::kTime, kNoGoal},
    {"spdlog should_log() guard vs getDebugLevel + compare", "spdlog/should_log_suppressed", kFloor,
     RatioKind::kTime, kNoGoal},
    {"spdlog should_log() guard, string argument, vs getDebugLevel + compare",
     "spdlog/should_log_suppressed_string", kFloor, RatioKind::kTime, kNoGoal},
});

}  // namespace
}  // namespace bench
