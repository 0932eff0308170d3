// gate_rate_limit_test.cpp: the rate-limited call sites of MMLibLog.h.
// SPDX-License-Identifier: MIT
//
// Exactly which of the occurrences that pass the gate they log, from one thread
// and from eight threads on one site.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "MMLibLog.h"
#include "channel_test.h"

namespace {

enum class Limit { kEveryN, kFirstN, kEverySec };

// Levels against the fixture's channel level 3.
constexpr int kPasses = 2;
constexpr int kSuppressed = 4;

using Site = void (*)(MMDebug&, Limit, double, int level, int ordinal);

// Each instantiation holds call sites of its own, so each case starts fresh.
template <std::size_t Instance>
void logAtSite(MMDebug& channel, Limit kind, double limit, int level, int ordinal) {
  switch (kind) {
    case Limit::kEveryN:
      MMLIB_LOG_EVERY_N(static_cast<long long>(limit), channel, mmdebug, level, 0, "%d", ordinal);
      break;
    case Limit::kFirstN:
      MMLIB_LOG_FIRST_N(static_cast<long long>(limit), channel, mmdebug, level, 0, "%d", ordinal);
      break;
    case Limit::kEverySec:
      MMLIB_LOG_EVERY_SEC(limit, channel, mmdebug, level, 0, "%d", ordinal);
      break;
  }
}

template <std::size_t... Instances>
constexpr std::array<Site, sizeof...(Instances)> sites(std::index_sequence<Instances...>) {
  return {{&logAtSite<Instances>...}};
}

struct RateCase {
  const char* name;
  Limit kind;
  double limit;
  std::vector<std::string> loggedOf12;  // the ordinals logged of 12 that pass
  std::size_t loggedOfThreads;          // how many of kThreads * kPerThread
};

constexpr int kThreads = 8;
constexpr int kPerThread = 125;  // 1000 in all

const std::vector<std::string> kAllOf12 = {"1", "2", "3", "4",  "5",  "6",
                                           "7", "8", "9", "10", "11", "12"};

const RateCase kCases[] = {
    {"every_3", Limit::kEveryN, 3, {"1", "4", "7", "10"}, 334},
    {"every_2", Limit::kEveryN, 2, {"1", "3", "5", "7", "9", "11"}, 500},
    {"every_1", Limit::kEveryN, 1, kAllOf12, 1000},
    {"every_0", Limit::kEveryN, 0, kAllOf12, 1000},
    {"every_negative", Limit::kEveryN, -4, kAllOf12, 1000},
    {"first_5", Limit::kFirstN, 5, {"1", "2", "3", "4", "5"}, 5},
    {"first_1", Limit::kFirstN, 1, {"1"}, 1},
    {"first_0", Limit::kFirstN, 0, {}, 0},
    {"first_negative", Limit::kFirstN, -1, {}, 0},
    {"every_hour", Limit::kEverySec, 3600, {"1"}, 1},
    {"every_0_seconds", Limit::kEverySec, 0, kAllOf12, 1000},
    {"every_negative_seconds", Limit::kEverySec, -1, kAllOf12, 1000},
};
constexpr std::size_t kCaseCount = sizeof(kCases) / sizeof(kCases[0]);
// One set of sites for the single thread, one for the eight threads.
constexpr auto kSites = sites(std::make_index_sequence<2 * kCaseCount>());

class RateLimitTest : public ChannelTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const RateCase& rateCase() const { return kCases[GetParam()]; }

  static std::vector<std::string> loggedTexts() {
    std::vector<std::string> texts;
    for (const recording::HandleCall& call : recording::handleCalls()) {
      texts.push_back(call.message);
    }
    return texts;
  }
};

// Every other occurrence is suppressed: those are neither logged nor
// counted.
TEST_P(RateLimitTest, LogsExactlyTheseOfTheOccurrencesThatPass) {
  const RateCase& c = rateCase();
  const Site site = kSites[GetParam()];
  for (int ordinal = 1; ordinal <= 12; ++ordinal) {
    site(channel, c.kind, c.limit, kSuppressed, -ordinal);
    site(channel, c.kind, c.limit, kPasses, ordinal);
  }
  EXPECT_EQ(loggedTexts(), c.loggedOf12);
}

TEST_P(RateLimitTest, LogsExactlyAsManyFromEightThreadsOnOneSite) {
  const RateCase& c = rateCase();
  const Site site = kSites[kCaseCount + GetParam()];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) {
        site(channel, c.kind, c.limit, kSuppressed, -1);
        site(channel, c.kind, c.limit, kPasses, 1);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(recording::handleCalls().size(), c.loggedOfThreads);
}

INSTANTIATE_TEST_SUITE_P(Sites, RateLimitTest, ::testing::Range<std::size_t>(0, kCaseCount),
                         [](const ::testing::TestParamInfo<std::size_t>& test) {
                           return std::string(kCases[test.param].name);
                         });

// The interval rule at given times of the steady clock (nanoseconds), one
// site per sequence.
struct IntervalStep {
  std::int64_t now;
  double seconds;
  bool admitted;
};
struct IntervalCase {
  const char* name;
  std::vector<IntervalStep> steps;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kSecond = 1000000000;

const IntervalCase kIntervalCases[] = {
    {"one_second",
     {{0, 1, true},
      {kSecond / 2, 1, false},
      {kSecond - 1, 1, false},
      {kSecond, 1, true},
      {2 * kSecond + kSecond / 2, 1, true},  // a quiet gap: due at once
      {3 * kSecond, 1, false},
      {3 * kSecond + kSecond / 2, 1, true}}},
    {"a_quarter", {{0, 0.25, true}, {kSecond / 4 - 1, 0.25, false}, {kSecond / 4, 0.25, true}}},
    {"first_at_a_negative_time", {{-5 * kSecond, 1, true}, {-4 * kSecond - 1, 1, false}}},
    {"no_wait", {{7, 0, true}, {7, 0, true}, {7, -1, true}, {7, kNaN, true}}},
    {"beyond_the_clock", {{0, 1e300, true}, {4000000000000000000, 1e300, false}}},
    {"interval_as_given_each_time",
     {{0, 10, true}, {kSecond, 1, false}, {10 * kSecond, 1, true}, {11 * kSecond, 1, true}}},
};

// By name: GoogleTest would otherwise print the steps' bytes, padding
// included.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class IntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTest, AdmitsTheFirstThenOneAtLeastAnIntervalLater) {
  mmlib::log_internal::IntervalGate gate;
  for (const IntervalStep& step : GetParam().steps) {
    EXPECT_EQ(gate.admitAt(step.now, step.seconds), step.admitted)
        << "at " << step.now << " ns, " << step.seconds << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Times, IntervalTest, ::testing::ValuesIn(kIntervalCases),
                         [](const ::testing::TestParamInfo<IntervalCase>& test) {
                           return std::string(test.param.name);
                         });

// The site reads the steady clock in seconds: once the interval has passed
// the next occurrence is logged again.
TEST_F(ChannelTest, EverySecondLogsAgainOnceTheIntervalHasPassed) {
  for (int ordinal = 1; ordinal <= 2; ++ordinal) {
    MMLIB_LOG_EVERY_SEC(0.05, channel, mmdebug, kPasses, 0, "%d", ordinal);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  EXPECT_EQ(recording::handleCalls().size(), 2u);
}

}  // namespace
