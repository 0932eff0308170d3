// internal_controls_test.cpp: the kit's internal controls, as libMMLib's tests use them.
// SPDX-License-Identifier: MIT
//
// Formatting switched off, the order of the calls, the fixed log id, the hooks,
// the count of level queries, and reset(), which puts all of it back as a new
// Recorder finds it.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MMDebug.h"
#include "recording_platform.h"

namespace {

using Names = std::vector<std::string>;

class InternalControlsTest : public ::testing::Test {
 protected:
  mmlib::testing::Recorder recorder;
  MMDebug channel;
};

TEST_F(InternalControlsTest, FormattingSwitchedOffRecordsTheFormatButNeverAppliesIt) {
  recording::setFormatMessages(false);
  channel.mmDebug(0, 0, "T", "n=%d", 5);
  recording::setFormatMessages(true);
  channel.mmDebug(0, 0, "T", "n=%d", 6);
  const auto calls = recording::handleCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].format, "n=%d");
  EXPECT_EQ(calls[0].prefix, "[T]");
  EXPECT_EQ(calls[0].message, "");
  EXPECT_EQ(recorder.messages()[0].text, "");
  EXPECT_EQ(calls[1].message, "n=6");
}

TEST_F(InternalControlsTest, CallOrderHoldsTheRecordedCallsUntilAClear) {
  EXPECT_TRUE(recording::callOrder().empty());
  channel.initialize2(nullptr, "log", 0, false);
  channel.mmdebug(0, 0, "m");
  recording::setDebugLevel(-1);
  channel.mmdebug(0, 0, "suppressed");
  recording::setDebugLevel(0);
  recorder.throwOnHandOff(1);
  channel.mmdebug(0, 0, "thrown");
  EXPECT_EQ(recording::callOrder(), (Names{"getLogId", "initialize", "handleMsgEventDebug_NEW"}));
  recorder.clear();
  EXPECT_TRUE(recording::callOrder().empty());
  channel.mmdebug(0, 0, "m");
  EXPECT_EQ(recording::callOrder(), Names{"handleMsgEventDebug_NEW"});
}

TEST_F(InternalControlsTest, AFixedLogIdAnswersEveryNameAndIsRecordedAsGiven) {
  recording::setLogIdResult(42);
  channel.initialize2(nullptr, "drives", 0, false);
  channel.initialize2(nullptr, nullptr, 0, false);
  EXPECT_EQ(recording::logIdNames(), (Names{"drives", "<null>"}));
  const auto initializations = recording::initializeCalls();
  ASSERT_EQ(initializations.size(), 2u);
  EXPECT_EQ(initializations[0].logId, 42u);
  EXPECT_EQ(initializations[1].logId, 42u);
}

TEST_F(InternalControlsTest, HooksRunInsideTheirOperation) {
  int levels = 0, handles = 0, lookups = 0, initializes = 0;
  recording::onGetDebugLevel([&] { ++levels; });
  recording::onHandle([&] { ++handles; });
  recording::onGetLogId([&] { ++lookups; });
  recording::onInitialize([&] { ++initializes; });
  channel.initialize2(nullptr, "log", 0, false);
  channel.mmdebug(0, 0, "m");
  channel.mmdebug(0, 0, "m");
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(handles, 2);
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(initializes, 1);
  EXPECT_EQ(recording::getDebugLevelCalls(), 2);

  // A hook that throws fails its operation: a hand-off is then dropped and
  // unrecorded, a level query lets it through to the caller.
  recording::onHandle([] { throw std::runtime_error("facility failed"); });
  channel.mmdebug(0, 0, "dropped");
  EXPECT_EQ(recording::handleCalls().size(), 2u);
  recording::onGetDebugLevel([] { throw std::runtime_error("level failed"); });
  EXPECT_THROW(channel.mmdebug(0, 0, "m"), std::runtime_error);
}

TEST_F(InternalControlsTest, ResetPutsBackWhatANewRecorderFinds) {
  recording::setDebugLevel(-7);
  recording::setFormatMessages(false);
  recording::setLogIdResult(42);
  recording::setInitializeResult(9);
  recorder.throwOnHandOff(5);
  bool hooked = false;
  recording::onHandle([&] { hooked = true; });
  recording::onInitialize([] { throw std::runtime_error("initialize failed"); });
  channel.mmdebug(INT_MIN, 0, "thrown");
  EXPECT_THROW(channel.initialize2(nullptr, "log", 0, false), std::runtime_error);
  EXPECT_TRUE(hooked);

  recording::reset();
  hooked = false;
  EXPECT_TRUE(recording::handleCalls().empty());
  EXPECT_TRUE(recording::logIdNames().empty());
  EXPECT_TRUE(recording::initializeCalls().empty());
  EXPECT_TRUE(recording::callOrder().empty());
  EXPECT_EQ(recording::getDebugLevelCalls(), 0);
  EXPECT_EQ(recorder.pendingThrows(), 0);
  EXPECT_EQ(channel.getDebugLevel(), mmlib::testing::kRecorderStartLevel);

  channel.mmdebug(0, 0, "n=%d", 3);
  EXPECT_FALSE(hooked);
  ASSERT_EQ(recording::handleCalls().size(), 1u);
  EXPECT_EQ(recording::handleCalls()[0].message, "n=3");
  EXPECT_EQ(channel.initialize2(nullptr, "log", 0, false), 0);
  EXPECT_EQ(channel.initialize2(nullptr, "other", 0, false), 0);
  const auto initializations = recording::initializeCalls();
  ASSERT_EQ(initializations.size(), 2u);
  // By name again: two names, two ids, neither the fixed one.
  EXPECT_NE(initializations[0].logId, initializations[1].logId);
  EXPECT_NE(initializations[0].logId, 42u);
  EXPECT_NE(initializations[1].logId, 42u);
}

// A hook holds what its function captured until the kit releases it: when
// it is replaced, at reset(), and when a Recorder starts or ends, whether or
// not a Recorder lived when it was installed. A hook released runs no more.
// What it holds may call the kit as it goes, so the kit releases it with its
// lock no longer held.

// Calls the kit from another thread as it is destroyed, and notes whether
// the call got through meanwhile, which it cannot while the kit holds its
// lock. (On the destroying thread the call would deadlock instead of fail.)
struct KitCallOnDestruction {
  struct Outcome {
    std::promise<void> called;
    std::thread caller;
    bool gotThrough = false;
    ~Outcome() {
      if (caller.joinable()) caller.join();
    }
  };
  explicit KitCallOnDestruction(Outcome& notes) : outcome(notes) {}
  KitCallOnDestruction(const KitCallOnDestruction&) = delete;
  KitCallOnDestruction& operator=(const KitCallOnDestruction&) = delete;
  ~KitCallOnDestruction() {
    Outcome& o = outcome;
    o.caller = std::thread([&o] {
      recording::setFormatMessages(true);
      o.called.set_value();
    });
    // Generous: the call takes microseconds once the lock is free.
    o.gotThrough =
        o.called.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  }
  Outcome& outcome;
};
enum class HookEnd { kReplaced, kReset, kRecorderStarts, kRecorderEnds };

struct HookReleaseCase {
  const char* name;
  bool recorderWhenInstalled;
  HookEnd end;
};

void PrintTo(const HookReleaseCase& c, std::ostream* os) { *os << c.name; }

const HookReleaseCase kHookReleaseCases[] = {
    {"ReplacedWithARecorder", true, HookEnd::kReplaced},
    {"ReplacedWithoutARecorder", false, HookEnd::kReplaced},
    {"ResetWithARecorder", true, HookEnd::kReset},
    {"ResetWithoutARecorder", false, HookEnd::kReset},
    {"ARecorderStartsAfterIt", false, HookEnd::kRecorderStarts},
    {"ItsRecorderEnds", true, HookEnd::kRecorderEnds},
};

class HookReleaseTest : public ::testing::TestWithParam<HookReleaseCase> {};

TEST_P(HookReleaseTest, ReleasesWhatTheHookHoldsOnceItsTimeIsOver) {
  const HookReleaseCase& c = GetParam();
  std::optional<mmlib::testing::Recorder> recorder;
  if (c.recorderWhenInstalled) recorder.emplace();
  auto runs = std::make_shared<int>(0);
  const std::weak_ptr<int> held = runs;
  KitCallOnDestruction::Outcome kitCall;
  auto callsTheKit = std::make_shared<KitCallOnDestruction>(kitCall);
  recording::onHandle([runs, callsTheKit] { ++*runs; });
  runs.reset();
  callsTheKit.reset();
  ASSERT_FALSE(held.expired());

  switch (c.end) {
    case HookEnd::kReplaced:
      recording::onHandle([] {});
      break;
    case HookEnd::kReset:
      recording::reset();
      break;
    case HookEnd::kRecorderStarts:
      recorder.emplace();
      break;
    case HookEnd::kRecorderEnds:
      recorder.reset();
      break;
  }
  EXPECT_TRUE(held.expired());
  EXPECT_TRUE(kitCall.gotThrough) << "released with the kit's lock held";
  // It runs no more, with or without a Recorder to record the message.
  MMDebug channel;
  channel.mmdebug(INT_MIN, 0, "after");
  EXPECT_TRUE(held.expired());
  recording::reset();
}

INSTANTIATE_TEST_SUITE_P(EachEnd, HookReleaseTest, ::testing::ValuesIn(kHookReleaseCases),
                         [](const ::testing::TestParamInfo<HookReleaseCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
