// gate_test.cpp: the call-site gate of MMLibLog.h.
// SPDX-License-Identifier: MIT
//
// What it evaluates, how often it asks the platform for the level, and that it
// hands every message method the same call a direct one makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "MMLibLog.h"
#include "channel_test.h"

namespace {

// The order in which a logged statement's parts run: the gate's operands,
// the platform's level calls (through the kit's hook) and the arguments.
class GateTest : public ChannelTest {
 protected:
  // Notes when the platform is asked for the level, in the same list as the operands and
  // arguments. A test that sets a hook of its own replaces this one, and "getDebugLevel" is then
  // no longer noted.
  GateTest() {
    recording::onGetDebugLevel([this] { events.push_back("getDebugLevel"); });
  }

  // Stands where a caller would write the channel, so that a macro evaluating its operand twice
  // shows up as a second "channel" entry.
  MMDebug& channelExpression() {
    events.push_back("channel");
    return channel;
  }
  int levelExpression(int level) {
    events.push_back("level");
    return level;
  }
  int argument(int value) {
    events.push_back("argument");
    return value;
  }

  // In the order they ran; tests compare the whole list or count its entries.
  std::vector<std::string> events;
};

struct EvaluationCase {
  const char* name;
  int level;  // the channel's is 3
  // The complete list of events, so an extra evaluation fails the case as surely as a missing one.
  std::vector<std::string> expected;
};

// By name: GoogleTest would otherwise print the case's bytes, padding
// included.
void PrintTo(const EvaluationCase& c, std::ostream* os) { *os << c.name; }

class GateEvaluationTest : public GateTest, public ::testing::WithParamInterface<EvaluationCase> {};

TEST_P(GateEvaluationTest, EvaluatesEachPartOnceAndTheArgumentsOnlyPastTheGate) {
  const EvaluationCase& c = GetParam();
  // Both arguments note the same word because C++ leaves the order in which a call's arguments are
  // evaluated open.
  MMLIB_LOG(channelExpression(), mmDebug, levelExpression(c.level), 0, "LIB", "%d and %d",
            argument(7), argument(8));
  EXPECT_EQ(events, c.expected);
  EXPECT_EQ(recording::handleCalls().size(), c.level <= 3 ? 1u : 0u);
}

// The gate reads the level operand before the channel, then asks the platform once and stops.
const std::vector<std::string> kSuppressed = {"level", "channel", "getDebugLevel"};
// The second "getDebugLevel" comes from the method's own gate, which runs after the arguments have
// been evaluated for the call.
const std::vector<std::string> kEmitted = {"level",    "channel",  "getDebugLevel",
                                           "argument", "argument", "getDebugLevel"};

// The channel's level is 3, so 4 is the first level suppressed and 3 the last one logged. INT_MIN
// would overflow a comparison made by subtracting the levels.
INSTANTIATE_TEST_SUITE_P(Levels, GateEvaluationTest,
                         ::testing::Values(EvaluationCase{"above_by_one", 4, kSuppressed},
                                           EvaluationCase{"far_above", 1000, kSuppressed},
                                           EvaluationCase{"equal", 3, kEmitted},
                                           EvaluationCase{"below", -1, kEmitted},
                                           EvaluationCase{"lowest", INT_MIN, kEmitted}),
                         [](const ::testing::TestParamInfo<EvaluationCase>& test) {
                           return std::string(test.param.name);
                         });

TEST_F(GateTest, AnExceptionFromTheLevelReachesTheCallerBeforeAnyArgument) {
  // Throws at the gate's own question, the first of the two a logged message asks.
  recording::onGetDebugLevel([] { throw std::runtime_error("level"); });
  EXPECT_THROW(MMLIB_LOG(channel, mmdebug, 1, 0, "%d", argument(1)), std::runtime_error);
  // The channel and level are passed plainly here, so argument() is the one part that could have
  // left an entry.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(recording::handleCalls().empty());
}

TEST_F(GateTest, IsOnAsksOnceAndAnswersForTheLevel) {
  EXPECT_TRUE(MMLIB_LOG_ON(channelExpression(), levelExpression(3)));
  EXPECT_FALSE(MMLIB_LOG_ON(channelExpression(), levelExpression(4)));
  for (const char* part : {"level", "channel", "getDebugLevel"}) {
    EXPECT_EQ(std::count(events.begin(), events.end(), part), 2) << part;
  }
  // Three parts for each of the two questions, and no further entry such as a second level call.
  EXPECT_EQ(events.size(), 6u);
  EXPECT_TRUE(recording::handleCalls().empty());
}

// The method's own gate decides on the level it then reads: lowered between
// the two calls, the message is dropped there.
TEST_F(GateTest, TheMethodGatesAgainOnTheLevelItReads) {
  struct Case {
    // The channel's level from the second question on; the message itself has level 2, so 1 drops
    // it while 2 and 5 let it through.
    int secondLevel;
    size_t handedOn;
  };
  for (const Case c : {Case{1, 0u}, Case{2, 1u}, Case{5, 1u}}) {
    recording::reset();
    // The round before left the level at its secondLevel, so it is put back to let the message
    // past the first gate.
    recording::setDebugLevel(3);
    int calls = 0;
    recording::onGetDebugLevel([&] {
      // Changing the level inside the hook works because the hook runs before the level is read
      // for the answer.
      if (++calls == 2) recording::setDebugLevel(c.secondLevel);
    });
    MMLIB_LOG(channel, mmdebug, 2, 0, "two");
    EXPECT_EQ(calls, 2) << "second level " << c.secondLevel;
    EXPECT_EQ(recording::handleCalls().size(), c.handedOn) << "second level " << c.secondLevel;
  }
}

TEST_F(GateTest, IsOneStatementInAnUnbracedIfAndElse) {
  for (const bool condition : {true, false}) {
    bool elseRan = false;
    recording::reset();
    recording::setDebugLevel(3);
    if (condition)
      MMLIB_LOG(channel, mmdebug, 9, 0, "suppressed");  // an if of its own would take the else
    else
      elseRan = true;
    // With the condition true the message is suppressed, and that must not run the else branch.
    EXPECT_EQ(elseRan, !condition);

    if (condition)
      MMLIB_LOG_EVERY_N(1, channel, mmdebug, 1, 0, "then");
    else
      MMLIB_LOG(channel, mmdebug, 1, 0, "else");
    const std::vector<recording::HandleCall> calls = recording::handleCalls();
    // The suppressed message above leaves no record, so the single call comes from whichever
    // branch of this second pair ran.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, condition ? "then" : "else");
  }
}

// Every message method through the one macro: the same call as a direct one.
struct MethodCase {
  const char* name;
  void (*log)(MMDebug&, int level);
  void (*direct)(MMDebug&, int level);
};

// Pastes the same arguments into both lambdas, so the two calls cannot drift apart. The level is
// left out of the list because each lambda passes its own.
#define MMLIB_TEST_METHOD(name, method, ...)                                       \
  MethodCase {                                                                     \
    name, [](MMDebug& d, int level) { MMLIB_LOG(d, method, level, __VA_ARGS__); }, \
        [](MMDebug& d, int level) { d.method(level, __VA_ARGS__); }                \
  }

// The rows reach overloads told apart only by argument types, such as the three of DebugMM, so the
// macro must pass types through unchanged. 5368709120 is 5 * 2^30 and does not fit in 32 bits.
const MethodCase kMethods[] = {
    MMLIB_TEST_METHOD("mmdebug", mmdebug, 0, "copied %I64d bytes", 5368709120LL),
    MMLIB_TEST_METHOD("mmdebug_two_ints", mmdebug, 7, 9, "drive %d", 12),
    MMLIB_TEST_METHOD("mmerror", mmerror, 0, "robot failed: %d", 5),
    MMLIB_TEST_METHOD("mmDebug", mmDebug, 0, "LIB", "library %s online", "TL-2000"),
    MMLIB_TEST_METHOD("mmError", mmError, 0, "LIB", "robot failed: %d", 5),
    MMLIB_TEST_METHOD("DebugMM_idText", DebugMM, 0, "DRV", "HU1234A", "drive %d ready", 1),
    MMLIB_TEST_METHOD("DebugMM_number", DebugMM, 0, "DRV", 1002LL, 112, "serial %s", "HU9"),
    MMLIB_TEST_METHOD("DebugMM_label", DebugMM, 0, "SLT", "SLOT", 1001LL, "slot %d holds %s", 14,
                      "A00014L8"),
};

#undef MMLIB_TEST_METHOD

class GateMethodTest : public ChannelTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(GateMethodTest, HandsOnWhatTheDirectCallDoes) {
  const MethodCase& c = GetParam();
  // A channel of its own keeps column widths set by the direct call from adding blanks to the
  // gated one.
  MMDebug directChannel;
  c.direct(directChannel, 3);
  c.log(channel, 3);
  // Level 4 is above the channel's 3 and must add no record, which the count of two below
  // confirms.
  c.log(channel, 4);
  const std::vector<recording::HandleCall> calls = recording::handleCalls();
  ASSERT_EQ(calls.size(), 2u);
  const recording::HandleCall& direct = calls[0];
  const recording::HandleCall& gated = calls[1];
  EXPECT_EQ(gated.channel, &channel);
  EXPECT_EQ(gated.level, 3);
  EXPECT_EQ(gated.trackingId, direct.trackingId);
  // Compared apart from the text, which cannot tell a null prefix from an empty one.
  EXPECT_EQ(gated.prefixPointer == nullptr, direct.prefixPointer == nullptr);
  EXPECT_EQ(gated.prefix, direct.prefix);
  EXPECT_EQ(gated.format, direct.format);
  EXPECT_EQ(gated.message, direct.message);
  // Without this, two empty messages would pass as equal.
  EXPECT_FALSE(gated.message.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, GateMethodTest, ::testing::ValuesIn(kMethods),
                         [](const ::testing::TestParamInfo<MethodCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
