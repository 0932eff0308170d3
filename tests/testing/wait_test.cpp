// wait_test.cpp: waiting for messages with any timeout.
// SPDX-License-Identifier: MIT
//
// Those too long for the clock wait for the message; those of 0 or less look
// once without waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "MMDebug.h"
#include "MMLibTesting.h"

namespace {

using mmlib::testing::Message;
using mmlib::testing::Recorder;
using std::chrono::milliseconds;

enum class Arrival {
  kBefore,  // logged before the wait begins
  kDuring,  // logged by another thread once the wait is under way
  kNever,
};

struct WaitCase {
  const char* name;
  milliseconds timeout;
  Arrival arrival;
  bool found;
};

// Those whose deadline, added to the clock, would overflow it, a long one
// that does not, and the ones that do not wait.
const WaitCase kWaitCases[] = {
    {"Max", milliseconds::max(), Arrival::kDuring, true},
    {"MaxAlreadyThere", milliseconds::max(), Arrival::kBefore, true},
    {"PastTheClocksRange", milliseconds(milliseconds::max().count() / 2), Arrival::kDuring, true},
    {"ThousandYears", std::chrono::hours(24 * 365 * 1000), Arrival::kDuring, true},
    {"OneHour", std::chrono::hours(1), Arrival::kDuring, true},
    {"Zero", milliseconds(0), Arrival::kNever, false},
    {"ZeroAlreadyThere", milliseconds(0), Arrival::kBefore, true},
    {"MinusOne", milliseconds(-1), Arrival::kNever, false},
    {"MinusOneAlreadyThere", milliseconds(-1), Arrival::kBefore, true},
    {"Min", milliseconds::min(), Arrival::kNever, false},
    {"MinAlreadyThere", milliseconds::min(), Arrival::kBefore, true},
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitTest : public ::testing::TestWithParam<WaitCase> {
 protected:
  // Runs `wait` with the case's message logged before or during it.
  template <typename Wait>
  bool waitWithTheCasesMessage(Wait wait) {
    if (GetParam().arrival == Arrival::kBefore) channel.mmdebug(0, 0, "awaited");
    std::thread logger;
    if (GetParam().arrival == Arrival::kDuring) {
      logger = std::thread([this] {
        // Late enough that the wait has begun: an overflowed deadline ends
        // it before the message comes.
        std::this_thread::sleep_for(milliseconds(50));
        channel.mmdebug(0, 0, "awaited");
      });
    }
    const bool found = wait();
    if (logger.joinable()) logger.join();
    return found;
  }

  Recorder recorder;
  MMDebug channel;
};

TEST_P(WaitTest, WaitForMessagesWaitsAsLongAsItsTimeoutSays) {
  const milliseconds timeout = GetParam().timeout;
  EXPECT_EQ(waitWithTheCasesMessage([&] { return recorder.waitForMessages(1, timeout); }),
            GetParam().found);
}

TEST_P(WaitTest, WaitForMessageWaitsAsLongAsItsTimeoutSays) {
  const milliseconds timeout = GetParam().timeout;
  const auto awaited = [](const Message& m) { return m.text == "awaited"; };
  EXPECT_EQ(waitWithTheCasesMessage([&] { return recorder.waitForMessage(awaited, timeout); }),
            GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(EachTimeout, WaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const ::testing::TestParamInfo<WaitCase>& test) {
                           return std::string(test.param.name);
                         });

// A message that does not match does not end the wait, and one logged after
// a clear() during the wait is still seen.
TEST(WaitForMessageTest, SkipsWhatDoesNotMatchAndSeesMessagesAfterAClear) {
  Recorder recorder;
  MMDebug channel;
  channel.mmdebug(0, 0, "first");
  channel.mmdebug(0, 0, "second");
  std::thread logger([&] {
    std::this_thread::sleep_for(milliseconds(50));
    recorder.clear();
    channel.mmdebug(0, 0, "awaited");
  });
  EXPECT_TRUE(recorder.waitForMessage([](const Message& m) { return m.text == "awaited"; },
                                      milliseconds::max()));
  logger.join();
}

}  // namespace
