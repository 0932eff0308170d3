// recorder_test.cpp: the test kit's public Recorder, used as a user's test would use it.
// SPDX-License-Identifier: MIT
//
// What it records of each message and of initialize2(), the level it reports,
// thrown hand-offs, waiting for other threads, and what the kit does without
// one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MMDebug.h"
#include "MMLibTesting.h"

namespace {

using mmlib::testing::Message;
using mmlib::testing::Recorder;
using std::chrono::milliseconds;

// Expected trackingId of a message whose call gives no id: mmdebug, mmError and a DebugMM passed
// nullptr. mmDebug differs and is recorded with 0.
constexpr long long kNoTrackingId = -123456;

// Holding the call in a std::function lets one test body drive methods with different signatures;
// the body supplies the channel when it runs the case.
struct MessageCase {
  const char* name;
  std::function<void(MMDebug&)> log;
  Message expected;  // the channel is filled in by the test
};

// The expected format is the one handed on, not the one written: %I64d has become %lld by then.
// 1LL << 40 is 1099511627776, too large for 32 bits, so a truncated argument would show in the
// text. The DebugMM prefixes are compared to the last space, padding included.
const MessageCase kMessageCases[] = {
    {"mmdebug",
     [](MMDebug& c) { c.mmdebug(2, 0, "copied %I64d bytes", 1LL << 40); },
     {nullptr, 2, kNoTrackingId, false, "", "copied %lld bytes", "copied 1099511627776 bytes"}},
    {"mmDebug",
     [](MMDebug& c) { c.mmDebug(1, 0, "LIB", "library %s online", "TL-2000"); },
     {nullptr, 1, 0, true, "[LIB]", "library %s online", "library TL-2000 online"}},
    {"mmError",
     [](MMDebug& c) { c.mmError(0, 0, "DRV", "drive %d offline", 12); },
     {nullptr, 0, kNoTrackingId, true, "[DRV]", "drive %d offline", "drive 12 offline"}},
    {"DebugMM_number",
     [](MMDebug& c) { c.DebugMM(3, 0, "DRV", 77LL, 12, "wrote %I64d", 5LL); },
     {nullptr, 3, 77, true, " DRV [12] ", "wrote %lld", "wrote 5"}},
    {"DebugMM_label",
     [](MMDebug& c) { c.DebugMM(-1, 0, "SLT", nullptr, -5LL, "empty"); },
     {nullptr, -1, kNoTrackingId, true, " SLT [N/A                 ] ", "empty", "empty"}},
};

// Without a printer gtest dumps the case's raw bytes, padding included,
// which valgrind reports.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class RecorderMessageTest : public ::testing::TestWithParam<MessageCase> {};

// The Recorder has to be alive before the case logs, since a message logged without one is
// dropped.
TEST_P(RecorderMessageTest, RecordsEveryFieldOfTheHandOff) {
  Recorder recorder;
  MMDebug channel;
  GetParam().log(channel);
  const std::vector<Message> messages = recorder.messages();
  // An ASSERT, because messages[0] is read next and must exist.
  ASSERT_EQ(messages.size(), 1u);
  const Message& got = messages[0];
  const Message& want = GetParam().expected;
  // The record holds the channel as its EvDebug base, so the address is converted to that type
  // before comparing.
  EXPECT_EQ(got.channel, static_cast<const EvDebug*>(&channel));
  EXPECT_EQ(got.level, want.level);
  EXPECT_EQ(got.trackingId, want.trackingId);
  EXPECT_EQ(got.hasPrefix, want.hasPrefix);
  EXPECT_EQ(got.prefix, want.prefix);
  EXPECT_EQ(got.format, want.format);
  EXPECT_EQ(got.text, want.text);
}

// gtest builds each test's name from the case name, which must therefore be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, RecorderMessageTest, ::testing::ValuesIn(kMessageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& test) {
                           return std::string(test.param.name);
                         });

// The level is inclusive: with 3 set, a message of level 3 is recorded and one of level 4 is not.
// Before any level is set even INT_MAX gets through.
TEST(RecorderTest, RecordsEverythingUntilTheLevelIsSetThenLeavesOutWhatIsAboveIt) {
  Recorder recorder;
  MMDebug channel;
  channel.mmdebug(INT_MAX, 0, "highest");
  recorder.setDebugLevel(3);
  channel.mmdebug(4, 0, "suppressed");
  channel.mmdebug(3, 0, "at the level");
  const std::vector<Message> messages = recorder.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "highest");
  EXPECT_EQ(messages[1].text, "at the level");
}

TEST(RecorderTest, ClearForgetsTheRecordsAndKeepsTheSettings) {
  Recorder recorder;
  recorder.setDebugLevel(1);
  recorder.setInitializeResult(4);
  MMDebug channel;
  // Leaves a lookup and an initialization behind, so that finding both lists empty after clear()
  // proves something.
  EXPECT_EQ(channel.initialize2(nullptr, "log", 0, false), 4);
  channel.mmdebug(1, 0, "before");
  recorder.clear();
  EXPECT_TRUE(recorder.messages().empty());
  EXPECT_TRUE(recorder.logIdLookups().empty());
  EXPECT_TRUE(recorder.initializations().empty());
  // Level 2 is above the 1 set before the clear, so this stays out only if clear() kept the level.
  channel.mmdebug(2, 0, "still suppressed");
  channel.mmdebug(1, 0, "after");
  ASSERT_EQ(recorder.messages().size(), 1u);
  EXPECT_EQ(recorder.messages()[0].text, "after");
  EXPECT_EQ(channel.initialize2(nullptr, "log", 0, false), 4);
}

TEST(RecorderTest, ThrownHandOffsAreSwallowedByTheChannelAndNotRecorded) {
  Recorder recorder;
  MMDebug channel;
  // Each hand-off uses up one throw: the next two messages are lost, the third is recorded.
  recorder.throwOnHandOff(2);
  EXPECT_EQ(recorder.pendingThrows(), 2);
  EXPECT_NO_THROW(channel.mmError(0, 0, "DRV", "lost %d", 1));
  EXPECT_NO_THROW(channel.DebugMM(0, 0, "DRV", 1LL, 1, "lost %d", 2));
  EXPECT_EQ(recorder.pendingThrows(), 0);
  channel.mmError(0, 0, "DRV", "kept %d", 3);
  ASSERT_EQ(recorder.messages().size(), 1u);
  EXPECT_EQ(recorder.messages()[0].text, "kept 3");

  // A new count replaces the old one instead of adding to it, so 5 followed by 0 leaves none, and
  // "kept too" becomes the second record.
  recorder.throwOnHandOff(5);
  recorder.throwOnHandOff(0);  // cancels
  channel.mmdebug(0, 0, "kept too");
  EXPECT_EQ(recorder.messages().size(), 2u);
}

TEST(RecorderTest, HandOffFailureIsARuntimeError) {
  // Binding to the base class needs HandOffFailure to derive from it, and the const reference
  // keeps the temporary alive until what() has been read.
  const std::runtime_error& error = mmlib::testing::HandOffFailure();
  EXPECT_NE(std::string(error.what()).find("throwOnHandOff"), std::string::npos);
}

TEST(RecorderTest, RecordsTheLookupsAndInitializationsOfInitialize2) {
  Recorder recorder;
  recorder.setInitializeResult(-3);
  MMDebug first;
  MMDebug second;
  // A made-up address that is only compared, never dereferenced; being non-null, it can be told
  // from the nullptr of the other calls.
  auto* instance = reinterpret_cast<EvDebugFileInstance*>(static_cast<std::uintptr_t>(0x1000));
  EXPECT_EQ(first.initialize2(instance, "drives", 1LL << 40, true), -3);
  EXPECT_EQ(second.initialize2(nullptr, nullptr, -1, false), -3);
  EXPECT_EQ(first.initialize2(nullptr, "drives", 0, false), -3);

  const auto lookups = recorder.logIdLookups();
  ASSERT_EQ(lookups.size(), 3u);
  EXPECT_TRUE(lookups[0].hasName);
  EXPECT_EQ(lookups[0].name, "drives");
  // A null name is recorded as an empty string, so hasName is what tells it from a name that is
  // really empty. It also gets an id of its own.
  EXPECT_FALSE(lookups[1].hasName);
  EXPECT_EQ(lookups[1].name, "");
  EXPECT_NE(lookups[1].logId, lookups[0].logId);
  EXPECT_EQ(lookups[2].logId, lookups[0].logId);  // the same name, the same id

  const auto initializations = recorder.initializations();
  ASSERT_EQ(initializations.size(), 3u);
  EXPECT_EQ(initializations[0].channel, static_cast<const EvDebug*>(&first));
  EXPECT_EQ(initializations[0].instance, instance);
  // The id given by the lookup must be the one that reaches the initialization.
  EXPECT_EQ(initializations[0].logId, lookups[0].logId);
  EXPECT_EQ(initializations[0].value, 1LL << 40);
  EXPECT_TRUE(initializations[0].flag);
  EXPECT_EQ(initializations[0].text, "");
  EXPECT_EQ(initializations[1].channel, static_cast<const EvDebug*>(&second));
  EXPECT_EQ(initializations[1].instance, nullptr);
  EXPECT_EQ(initializations[1].logId, lookups[1].logId);
  EXPECT_EQ(initializations[1].value, -1);
  EXPECT_FALSE(initializations[1].flag);
}

TEST(RecorderTest, WithoutARecorderEverythingIsSuppressedOrDropped) {
  MMDebug channel;
  EXPECT_EQ(channel.getDebugLevel(), mmlib::testing::kLevelWithoutRecorder);
  // Without a Recorder the level still lets INT_MIN through, so this message reaches the hand-off
  // itself, while level 0 stops earlier.
  channel.mmdebug(INT_MIN, 0, "passes the gate, dropped");
  channel.mmdebug(0, 0, "suppressed");
  EXPECT_EQ(channel.initialize2(nullptr, "log", 0, false), 0);
  {
    Recorder recorder;
    EXPECT_EQ(channel.getDebugLevel(), mmlib::testing::kRecorderStartLevel);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_TRUE(recorder.logIdLookups().empty());
    recorder.setDebugLevel(2);
    // Leaves throws pending when the scope ends; they must affect neither the message logged after
    // it nor the next Recorder.
    recorder.throwOnHandOff(3);
    channel.mmdebug(0, 0, "recorded, then forgotten");
  }
  EXPECT_EQ(channel.getDebugLevel(), mmlib::testing::kLevelWithoutRecorder);
  channel.mmdebug(INT_MIN, 0, "dropped, no throw");
  // Can be constructed only because the previous Recorder's scope has ended; two alive at once
  // throw std::logic_error.
  Recorder next;  // starts afresh: nothing of the last one's
  EXPECT_EQ(next.pendingThrows(), 0);
  EXPECT_EQ(channel.getDebugLevel(), mmlib::testing::kRecorderStartLevel);
  EXPECT_TRUE(next.messages().empty());
}

TEST(RecorderTest, OnlyOneLivesAtATime) {
  Recorder recorder;
  // The failed construction must leave the first Recorder in place, which the message logged
  // afterwards confirms.
  EXPECT_THROW(Recorder second, std::logic_error);
  MMDebug channel;
  channel.mmdebug(0, 0, "still recorded");
  EXPECT_EQ(recorder.messages().size(), 1u);
}

TEST(RecorderTest, RecordsEveryMessageOfManyThreadsWhole) {
  constexpr int kThreads = 8;
  constexpr int kMessages = 500;
  Recorder recorder;
  MMDebug shared;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&shared, t] {
      // Letter and length both depend on the thread, "a" for 0 and "ccc" for 2, so a prefix mixed
      // from two threads cannot match.
      const std::string tag(static_cast<std::size_t>(t + 1), static_cast<char>('a' + t));
      for (int i = 0; i < kMessages; ++i) shared.mmDebug(0, 0, tag.c_str(), "%d:%d", t, i);
    });
  }
  for (std::thread& thread : threads) thread.join();

  const std::vector<Message> messages = recorder.messages();
  ASSERT_EQ(messages.size(), static_cast<std::size_t>(kThreads * kMessages));
  // Holds, per thread, the number its next message must carry. Threads may interleave freely, but
  // a lost, repeated or reordered message breaks its own thread's count.
  std::vector<int> next(kThreads, 0);  // each thread's messages in its own order
  for (const Message& m : messages) {
    // Reads the thread from the first character, which works while thread numbers have one digit.
    // For "2:0" t is 2 and the prefix must be "[ccc]". The range is checked before t is used as an
    // index.
    const int t = m.text[0] - '0';
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    const std::size_t index = static_cast<std::size_t>(t);
    ASSERT_EQ(m.text, std::to_string(t) + ":" + std::to_string(next[index]));
    ASSERT_EQ(m.prefix, "[" + std::string(index + 1, static_cast<char>('a' + t)) + "]");
    ++next[index];
  }
}

TEST(RecorderTest, WaitsForMessagesOfAnotherThread) {
  Recorder recorder;
  MMDebug channel;
  EXPECT_FALSE(recorder.waitForMessages(1, milliseconds(1)));
  std::thread worker([&channel] {
    channel.mmdebug(0, 0, "first");
    channel.mmError(0, 0, "DRV", "drive %d offline", 12);
  });
  // The long timeout is spent only by a failing run. EXPECT rather than ASSERT lets the test go on
  // to join(); destroying a thread still joinable would end the program.
  EXPECT_TRUE(recorder.waitForMessage(
      [](const Message& m) { return m.prefix == "[DRV]" && m.text == "drive 12 offline"; },
      milliseconds(60000)));
  // Counts all that is recorded, not what came since the last wait: "first" was logged before the
  // match, so both are already there.
  EXPECT_TRUE(recorder.waitForMessages(2, milliseconds(60000)));
  worker.join();
  EXPECT_FALSE(recorder.waitForMessages(3, milliseconds(1)));
  EXPECT_FALSE(
      recorder.waitForMessage([](const Message& m) { return m.text == "never"; }, milliseconds(1)));
}

TEST(RecorderTest, AChannelMayLogWhileTheRecorderGoesAway) {
  // A bounded number of messages, so that a slow run (valgrind serialises
  // the threads) records a bounded amount, however the two are scheduled.
  constexpr int kMessages = 20000;
  MMDebug channel;
  std::atomic<bool> done{false};
  std::thread logger([&] {
    // INT_MIN passes the gate with or without a Recorder, so every message goes on to the
    // hand-off, where it can meet a Recorder being destroyed.
    for (int i = 0; i < kMessages; ++i) channel.mmdebug(INT_MIN, 0, "n=%d", i);
    done = true;
  });
  // Each round returns at the first message or after 10 ms, then destroys its Recorder while the
  // logger may be in the middle of a call.
  do {
    Recorder recorder;
    recorder.waitForMessages(1, milliseconds(10));
  } while (!done);
  logger.join();
  // Created after the join, when nothing logs any more, so a message found here could only be left
  // over from an earlier Recorder.
  Recorder after;
  EXPECT_TRUE(after.messages().empty());
}

}  // namespace
