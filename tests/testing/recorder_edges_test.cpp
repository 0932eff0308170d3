// recorder_edges_test.cpp: the Recorder's operations at their edges, as a user's test meets them.
// SPDX-License-Identifier: MIT
//
// Throw counts of none, less than none and one; waits that find what they wait
// for already recorded, in the middle of what is there, or only after a
// clear(); a message whose format the C library cannot apply; a Recorder that
// follows another; and the log file instance of a kit that stands for the
// platform.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cwchar>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "MMDebug.h"
#include "MMLibTesting.h"

namespace {

using mmlib::testing::Message;
using mmlib::testing::Recorder;
using std::chrono::milliseconds;

// Long enough never to run out in a passing test, which finds its message at
// once; a failing one waits this long.
constexpr milliseconds kPatience(10000);

std::vector<std::string> texts(const Recorder& recorder) {
  std::vector<std::string> all;
  for (const Message& m : recorder.messages()) all.push_back(m.text);
  return all;
}

struct ThrowCase {
  const char* name;
  int count;
  int pendingAtOnce;
  std::vector<int> pendingAfterEachMessage;  // after m0, m1, m2
  std::vector<std::string> recorded;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

const ThrowCase kThrowCases[] = {
    {"zero", 0, 0, {0, 0, 0}, {"m0", "m1", "m2"}},
    {"negative", -3, 0, {0, 0, 0}, {"m0", "m1", "m2"}},
    {"smallest", INT_MIN, 0, {0, 0, 0}, {"m0", "m1", "m2"}},
    {"one", 1, 1, {0, 0, 0}, {"m1", "m2"}},
    {"two", 2, 2, {1, 0, 0}, {"m2"}},
};

class ThrowOnHandOffTest : public ::testing::TestWithParam<ThrowCase> {};

// Each count replaces the four left pending before it.
TEST_P(ThrowOnHandOffTest, ThrowsForExactlyTheCountGivenAndSaysWhatIsLeft) {
  Recorder recorder;
  MMDebug channel;
  recorder.throwOnHandOff(4);
  recorder.throwOnHandOff(GetParam().count);
  EXPECT_EQ(recorder.pendingThrows(), GetParam().pendingAtOnce);
  std::vector<int> pending;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NO_THROW(channel.mmdebug(0, 0, "m%d", i));
    pending.push_back(recorder.pendingThrows());
  }
  EXPECT_EQ(pending, GetParam().pendingAfterEachMessage);
  EXPECT_EQ(texts(recorder), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(Counts, ThrowOnHandOffTest, ::testing::ValuesIn(kThrowCases),
                         [](const ::testing::TestParamInfo<ThrowCase>& test) {
                           return std::string(test.param.name);
                         });

TEST(RecorderEdgesTest, WaitForMessagesIsSatisfiedByMoreThanItAsksFor) {
  Recorder recorder;
  MMDebug channel;
  EXPECT_TRUE(recorder.waitForMessages(0, milliseconds(0)));
  for (int i = 0; i < 3; ++i) channel.mmdebug(0, 0, "m%d", i);
  for (std::size_t count = 0; count <= 3; ++count) {
    EXPECT_TRUE(recorder.waitForMessages(count, milliseconds(0))) << count;
  }
  EXPECT_FALSE(recorder.waitForMessages(4, milliseconds(1)));
  recorder.clear();  // counts start again from the clear
  EXPECT_FALSE(recorder.waitForMessages(1, milliseconds(1)));
  EXPECT_TRUE(recorder.waitForMessages(0, milliseconds(0)));
}

TEST(RecorderEdgesTest, WaitForMessageFindsAMatchAlreadyRecordedWhereverItStands) {
  Recorder recorder;
  MMDebug channel;
  for (int i = 0; i < 5; ++i) channel.mmdebug(0, 0, "m%d", i);
  for (const std::string wanted : {"m0", "m2", "m4"}) {
    EXPECT_TRUE(recorder.waitForMessage([&](const Message& m) { return m.text == wanted; },
                                        milliseconds(0)))
        << wanted;
  }
  EXPECT_FALSE(
      recorder.waitForMessage([](const Message& m) { return m.text == "m5"; }, milliseconds(1)));
  recorder.clear();
  EXPECT_FALSE(
      recorder.waitForMessage([](const Message& m) { return m.text == "m0"; }, milliseconds(1)));
}

// The waiter has looked at the first records when another thread clears them
// and logs anew: fewer, as many or more messages than it had looked at. The
// match is the first of the new ones in each case.
TEST(RecorderEdgesTest, WaitForMessageLooksAtEveryMessageRecordedAfterAClear) {
  for (int after = 1; after <= 3; ++after) {
    Recorder recorder;
    MMDebug channel;
    channel.mmdebug(0, 0, "before 0");
    channel.mmdebug(0, 0, "before 1");
    std::promise<void> looked, relogged;
    bool signalled = false;
    std::shared_future<void> reloggedDone = relogged.get_future().share();
    std::thread other([&] {
      looked.get_future().wait();
      recorder.clear();
      for (int i = 0; i < after; ++i) channel.mmdebug(0, 0, "after %d", i);
      relogged.set_value();
    });
    const bool found = recorder.waitForMessage(
        [&](const Message& m) {
          if (m.text == "before 1" && !signalled) {
            signalled = true;
            looked.set_value();
            reloggedDone.wait();
          }
          return m.text == "after 0";
        },
        kPatience);
    other.join();
    EXPECT_TRUE(found) << after << " messages after the clear";
  }
}

TEST(RecorderEdgesTest, AFormatTheCLibraryCannotApplyIsRecordedWithAMarkedText) {
  Recorder recorder;
  MMDebug channel;
  // A wide character the "C" locale has no byte for: vsnprintf fails.
  channel.mmDebug(0, 0, "DRV", "label %ls", L"\x100");
  channel.mmdebug(0, 0, "");
  channel.mmdebug(0, 0, "after %d", 1);
  const std::vector<Message> messages = recorder.messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].format, "label %ls");
  EXPECT_EQ(messages[0].prefix, "[DRV]");
  EXPECT_EQ(messages[0].text, "<format error>");
  EXPECT_EQ(messages[1].text, "");  // empty, not an error
  EXPECT_EQ(messages[2].text, "after 1");
}

TEST(RecorderEdgesTest, ANewRecorderStartsFromTheDefaultsNotFromTheLastOnesSettings) {
  MMDebug channel;
  {
    Recorder first;
    first.setDebugLevel(-5);
    first.setInitializeResult(7);
    first.throwOnHandOff(3);
    EXPECT_EQ(channel.initialize2(nullptr, "log", 1, true), 7);
  }
  Recorder next;
  EXPECT_EQ(channel.getDebugLevel(), mmlib::testing::kRecorderStartLevel);
  EXPECT_EQ(next.pendingThrows(), 0);
  EXPECT_EQ(channel.initialize2(nullptr, "log", 1, true), 0);
  ASSERT_EQ(next.initializations().size(), 1u);
  ASSERT_EQ(next.logIdLookups().size(), 1u);
  channel.mmdebug(0, 0, "recorded");
  EXPECT_EQ(texts(next), std::vector<std::string>{"recorded"});
}

// The kit stands for the whole platform: a log file instance of it opens
// nothing, and initialize2() hands it on as given.
TEST(RecorderEdgesTest, ALogFileInstanceOpensNoFileAndIsHandedOnAsGiven) {
  Recorder recorder;
  MMDebug channel;
  EvDebugFileInstance file("/nonexistent-directory/drives.log");
  EXPECT_FALSE(file.isOpen());
  channel.initialize2(&file, "drives", 0, false);
  ASSERT_EQ(recorder.initializations().size(), 1u);
  EXPECT_EQ(recorder.initializations()[0].instance, &file);
}

}  // namespace
