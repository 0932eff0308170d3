// initialize_test.cpp: initialize2: the facility calls it makes, their order and arguments.
// SPDX-License-Identifier: MIT
//
// Also its result, and the exceptions it lets through.
#include <climits>
#include <cstdint>
#include <ostream>
#include <stdexcept>

#include "channel_test.h"

namespace {

// Points at no object: the test passes the address in and compares it on the way out, so nothing
// may read through it.
EvDebugFileInstance* fakeInstance() {
  return reinterpret_cast<EvDebugFileInstance*>(static_cast<std::uintptr_t>(0x1000));
}

// The name, value and flag are arguments to initialize2, while logId and result are what the
// recorded facility is told to answer.
struct InitializeCase {
  const char* name;
  const char* logName;
  long long value;
  bool flag;
  unsigned int logId;
  int result;
};

// Without a printer gtest dumps the case's raw bytes, its uninitialised
// padding included, which valgrind reports.
void PrintTo(const InitializeCase& c, std::ostream* os) { *os << c.name; }

class Initialize2Test : public ChannelTest,
                        public ::testing::WithParamInterface<InitializeCase> {};

// The id set for getLogId has to turn up as the logId of the initialize call, which ties the two
// calls together beyond their order.
TEST_P(Initialize2Test, LooksUpTheLogThenInitialisesWithAnEmptyText) {
  const InitializeCase& c = GetParam();
  recording::setLogIdResult(c.logId);
  recording::setInitializeResult(c.result);

  EXPECT_EQ(channel.initialize2(fakeInstance(), c.logName, c.value, c.flag), c.result);

  EXPECT_EQ(recording::callOrder(), (std::vector<std::string>{"getLogId", "initialize"}));
  // The null name is expected as "<null>", so it must reach the lookup as null and not as an empty
  // text.
  EXPECT_EQ(recording::logIdNames(), std::vector<std::string>{c.logName ? c.logName : "<null>"});
  const auto calls = recording::initializeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].channel, static_cast<EvDebug*>(&channel));
  EXPECT_EQ(calls[0].instance, fakeInstance());
  EXPECT_EQ(calls[0].logId, c.logId);
  EXPECT_EQ(calls[0].value, c.value);
  EXPECT_EQ(calls[0].flag, c.flag);
  EXPECT_EQ(calls[0].text, "");
  EXPECT_TRUE(recording::handleCalls().empty());
}

// The extremes reveal a narrowed or converted argument: 1LL << 40 cut to 32 bits would be 0, and
// LLONG_MIN would become 0 as well.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Initialize2Test,
    ::testing::Values(InitializeCase{"typical", "name", 5, true, 17u, 0},
                      InitializeCase{"extremes", "media", LLONG_MIN, false, UINT_MAX, -1},
                      InitializeCase{"wide_value", "drives", 1LL << 40, true, 0u, INT_MAX},
                      InitializeCase{"null_name", nullptr, -1, false, 3u, 12}),
    [](const ::testing::TestParamInfo<InitializeCase>& test) { return std::string(test.param.name); });

TEST_F(ChannelTest, Initialize2LetsAGetLogIdExceptionThroughBeforeInitialising) {
  recording::onGetLogId([] { throw std::runtime_error("no such log"); });
  EXPECT_THROW(channel.initialize2(nullptr, "name", 0, false), std::runtime_error);
  EXPECT_TRUE(recording::initializeCalls().empty());
}

// An int has no std::exception base, so a handler for that type alone would not explain a pass;
// the lookup has already been recorded by then.
TEST_F(ChannelTest, Initialize2LetsAnInitializeExceptionThrough) {
  recording::onInitialize([] { throw 7; });
  EXPECT_THROW(channel.initialize2(nullptr, "name", 0, false), int);
  EXPECT_EQ(recording::logIdNames(), std::vector<std::string>{"name"});
}

}  // namespace
