// wait_bounds_test.cpp: what a waiting test relies on: how long a wait waits.
// SPDX-License-Identifier: MIT
//
// A wait with nothing to find waits at least its timeout, a short one too, and
// gives up well before twice a long one; and a waitForMessage asleep after n
// messages still finds a match that comes after another thread has cleared and
// logged n messages again. Timing bounds are generous: only the lower one is
// exact.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>
#include <string>
#include <thread>

#include "MMDebug.h"
#include "MMLibTesting.h"

namespace {

using mmlib::testing::Message;
using mmlib::testing::Recorder;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

enum class Wait { kForMessages, kForMessage };

struct BoundCase {
  const char* name;
  Wait wait;
  milliseconds timeout;
  // Whether to check that it gave up before twice its timeout (only for
  // timeouts long enough that the bound leaves room for a slow machine).
  bool checkGivesUp;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

constexpr milliseconds kLong(1500);

const BoundCase kBoundCases[] = {
    {"ForMessagesOneMs", Wait::kForMessages, milliseconds(1), false},
    {"ForMessagesTwoMs", Wait::kForMessages, milliseconds(2), false},
    {"ForMessagesLong", Wait::kForMessages, kLong, true},
    {"ForMessageOneMs", Wait::kForMessage, milliseconds(1), false},
    {"ForMessageTwoMs", Wait::kForMessage, milliseconds(2), false},
    {"ForMessageLong", Wait::kForMessage, kLong, true},
};

class WaitBoundsTest : public ::testing::TestWithParam<BoundCase> {};

// One message is there, and never the one waited for.
TEST_P(WaitBoundsTest, WaitsAtLeastItsTimeoutAndGivesUpBeforeTwiceIt) {
  const BoundCase& c = GetParam();
  Recorder recorder;
  MMDebug channel;
  channel.mmdebug(0, 0, "not it");
  const Clock::time_point start = Clock::now();
  const bool found =
      c.wait == Wait::kForMessages
          ? recorder.waitForMessages(2, c.timeout)
          : recorder.waitForMessage([](const Message& m) { return m.text == "it"; }, c.timeout);
  const Clock::duration waited = Clock::now() - start;
  EXPECT_FALSE(found);
  EXPECT_GE(waited, c.timeout);
  if (c.checkGivesUp) {
    EXPECT_LT(waited, 2 * c.timeout);
  }
}

INSTANTIATE_TEST_SUITE_P(EachWait, WaitBoundsTest, ::testing::ValuesIn(kBoundCases),
                         [](const ::testing::TestParamInfo<BoundCase>& test) {
                           return std::string(test.param.name);
                         });

// The waiter has looked at both messages and gone back to sleep; another
// thread clears and logs two again, the second one the match. Two then, two
// now: only the count of clears tells the waiter that these are new.
TEST(WaitForMessageTest, FindsAMatchAfterAClearBroughtTheCountBackToWhereItSlept) {
  Recorder recorder;
  MMDebug channel;
  channel.mmdebug(0, 0, "old 1");
  channel.mmdebug(0, 0, "old 2");
  std::promise<void> sawBoth;
  int looked = 0;
  auto waiter = std::async(std::launch::async, [&] {
    return recorder.waitForMessage(
        [&](const Message& m) {
          if (++looked == 2) sawBoth.set_value();
          return m.text == "awaited";
        },
        milliseconds(10000));
  });
  sawBoth.get_future().wait();
  // Time to fall asleep again; awake, it would find the match anyway.
  std::this_thread::sleep_for(milliseconds(100));
  recorder.clear();
  channel.mmdebug(0, 0, "new 1");
  channel.mmdebug(0, 0, "awaited");
  EXPECT_TRUE(waiter.get());
}

}  // namespace
