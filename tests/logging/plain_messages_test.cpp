// plain_messages_test.cpp: the plain message methods.
// SPDX-License-Identifier: MIT
//
// Level gate, hand-off, normalisation, the tagged prefix and the exceptions
// they swallow or let through.
#include <climits>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "channel_test.h"

namespace {

// Every message method of the channel, called at a level with a format that
// takes one 64-bit argument.
struct Method {
  // Serves as the gtest name suffix of a parameterised case, so it must be unique in the table and
  // hold only letters, digits and underscores.
  const char* name;
  // Fixes each argument except the level, so that one loop can drive methods with different
  // signatures.
  std::function<void(MMDebug&, int level)> log;
};

// The argument types pick the overload: a text after the tag selects the id-text form, 5LL with 7
// the numeric form, and a text followed by 5LL the label form. All rows format the same 1LL, so
// one set of expectations fits them all. A new message method needs a row here to be covered by
// the gate and exception tests.
const Method kMethods[] = {
    {"mmdebug", [](MMDebug& c, int l) { c.mmdebug(l, 0, "n=%I64d", 1LL); }},
    {"mmdebug3", [](MMDebug& c, int l) { c.mmdebug(l, 0, 0, "n=%I64d", 1LL); }},
    {"mmerror", [](MMDebug& c, int l) { c.mmerror(l, 0, "n=%I64d", 1LL); }},
    {"mmDebug", [](MMDebug& c, int l) { c.mmDebug(l, 0, "T", "n=%I64d", 1LL); }},
    {"mmError", [](MMDebug& c, int l) { c.mmError(l, 0, "T", "n=%I64d", 1LL); }},
    {"DebugMM_idText", [](MMDebug& c, int l) { c.DebugMM(l, 0, "T", "42", "n=%I64d", 1LL); }},
    {"DebugMM_number", [](MMDebug& c, int l) { c.DebugMM(l, 0, "T", 5LL, 7, "n=%I64d", 1LL); }},
    {"DebugMM_label", [](MMDebug& c, int l) { c.DebugMM(l, 0, "T", "SLOT", 5LL, "n=%I64d", 1LL); }},
};

struct GateCase {
  int current;
  int level;
  bool emitted;
};

// A message passes when level <= current. The extreme rows catch a gate written as a subtraction:
// for current INT_MIN and level INT_MAX, current - level wraps to 1 in 32 bits and would look like
// a pass, while INT_MAX and INT_MIN wrap to -1 and would look like a refusal.
const GateCase kGateCases[] = {
    {3, 3, true},       {3, 4, false},       {3, -1, true},
    {3, INT_MIN, true}, {INT_MIN, INT_MIN, true}, {INT_MIN, INT_MIN + 1, false},
    {INT_MAX, INT_MAX, true}, {INT_MAX - 1, INT_MAX, false}, {INT_MIN, INT_MAX, false},
    {-1, 0, false},     {0, 0, true},        {INT_MAX, INT_MIN, true},
};

// The parameter is a pointer into kMethods, which stays valid because the table has static storage
// duration.
class LevelGateTest : public ChannelTest,
                      public ::testing::WithParamInterface<const Method*> {};

TEST_P(LevelGateTest, EmitsExactlyWhenTheLevelIsAtMostTheCurrentOne) {
  for (const GateCase& c : kGateCases) {
    // All rows share one fixture, so the recorded calls and the level-query count must start
    // afresh for each row. The level is set after the reset, not before it.
    recording::reset();
    recording::setDebugLevel(c.current);
    GetParam()->log(channel, c.level);
    const auto calls = recording::handleCalls();
    EXPECT_EQ(calls.size(), c.emitted ? 1u : 0u)
        << "current " << c.current << ", message " << c.level;
    // Holds for refused messages too: the gate asks for the level exactly once per message,
    // whatever the outcome.
    EXPECT_EQ(recording::getDebugLevelCalls(), 1);
    // EXPECT_EQ above does not end the test on a mismatch, so indexing needs its own guard against
    // an empty list.
    if (!calls.empty()) {
      EXPECT_EQ(calls[0].level, c.level);
      // The cast yields the address of the EvDebug base within the channel, which is the pointer
      // the facility receives.
      EXPECT_EQ(calls[0].channel, static_cast<EvDebug*>(&channel));
      EXPECT_EQ(calls[0].text, nullptr);
      EXPECT_EQ(calls[0].code, 0);
      EXPECT_EQ(calls[0].format, "n=%lld");
      EXPECT_EQ(calls[0].message, "n=1");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, LevelGateTest,
                         ::testing::ValuesIn([] {
                           std::vector<const Method*> all;
                           for (const Method& m : kMethods) all.push_back(&m);
                           return all;
                         }()),
                         [](const ::testing::TestParamInfo<const Method*>& test) {
                           return std::string(test.param->name);
                         });

// What each plain method hands on besides the message itself.
struct HandOffCase {
  // The prefix and tracking id are what tell the methods apart; level, text, code and message are
  // the same for every row.
  const char* name;
  std::function<void(MMDebug&)> log;
  const char* prefix;  // null: no prefix at all
  long long trackingId;
};

// 1LL << 40 is 1099511627776, which does not fit in 32 bits, so a truncated argument would show in
// the message. The %s behind it shows that the following argument is still read from the right
// place. Note that mmDebug hands on tracking id 0, whereas mmError with the same tag hands on
// kNoTrackingId.
const HandOffCase kHandOffCases[] = {
    {"mmdebug", [](MMDebug& c) { c.mmdebug(2, 7, "copied %I64d of %s", 1LL << 40, "x"); },
     nullptr, kNoTrackingId},
    {"mmdebug3", [](MMDebug& c) { c.mmdebug(2, 7, 9, "copied %I64d of %s", 1LL << 40, "x"); },
     nullptr, kNoTrackingId},
    {"mmerror", [](MMDebug& c) { c.mmerror(2, 7, "copied %I64d of %s", 1LL << 40, "x"); },
     nullptr, kNoTrackingId},
    {"mmDebug", [](MMDebug& c) { c.mmDebug(2, 7, "LIB", "copied %I64d of %s", 1LL << 40, "x"); },
     "[LIB]", 0},
    {"mmError", [](MMDebug& c) { c.mmError(2, 7, "LIB", "copied %I64d of %s", 1LL << 40, "x"); },
     "[LIB]", kNoTrackingId},
};

class HandOffTest : public ChannelTest,
                    public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(HandOffTest, HandsOnLevelPrefixTrackingIdAndTheNormalisedCopy) {
  GetParam().log(channel);
  const recording::HandleCall call = onlyCall();
  EXPECT_EQ(call.level, 2);
  EXPECT_EQ(call.text, nullptr);
  EXPECT_EQ(call.code, 0);
  EXPECT_EQ(call.trackingId, GetParam().trackingId);
  if (GetParam().prefix == nullptr) {
    // The pointer is checked rather than the text, because no prefix and an empty prefix are
    // different results.
    EXPECT_EQ(call.prefixPointer, nullptr);
  } else {
    ASSERT_NE(call.prefixPointer, nullptr);
    EXPECT_EQ(call.prefix, GetParam().prefix);
  }
  EXPECT_EQ(call.format, "copied %lld of %s");
  EXPECT_EQ(call.message, "copied 1099511627776 of x");
}

INSTANTIATE_TEST_SUITE_P(
    PlainMethods, HandOffTest, ::testing::ValuesIn(kHandOffCases),
    [](const ::testing::TestParamInfo<HandOffCase>& test) { return std::string(test.param.name); });

TEST_F(ChannelTest, HandsOnACopyAndNeverTheCallersFormat) {
  // The text holds nothing to rewrite, so the test shows that a copy is made even when
  // normalisation changes nothing.
  static const char format[] = "no conversion at all";
  channel.mmdebug(1, 0, format);
  const recording::HandleCall call = onlyCall();
  EXPECT_NE(call.formatPointer, format);
  EXPECT_EQ(call.format, format);
}

// The two calls differ only in the integers after the level, so equal records show that neither
// value reaches the facility.
TEST_F(ChannelTest, IgnoredIntegersChangeNothing) {
  channel.mmdebug(1, 7, 9, "x=%d", 4);
  channel.mmdebug(1, 0, 0, "x=%d", 4);
  const auto calls = recording::handleCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].trackingId, calls[1].trackingId);
  EXPECT_EQ(calls[0].message, calls[1].message);
  EXPECT_EQ(calls[0].prefixPointer, calls[1].prefixPointer);
}

struct NormalisationCase {
  const char* input;
  const char* expected;
};

// The rewrite is a plain text match on "%I64d", not a parse of conversions. Hence "100%%I64d"
// becomes "100%%lld", although printf would read "%%" as a literal percent sign. "%I%I64d" checks
// that a failed partial match does not swallow the percent sign starting the real one, and the
// short rows end in the middle of a match.
const NormalisationCase kNormalisationCases[] = {
    {"", ""},
    {"%I64d", "%lld"},
    {"moved %I64d of %I64d bytes", "moved %lld of %lld bytes"},
    {"%I64d items", "%lld items"},
    {"%I64d%I64d", "%lld%lld"},
    {"%I64u done", "%I64u done"},
    {"%i64d", "%i64d"},
    {"%I64x %I64i %I32d %i64D %I64D", "%I64x %I64i %I32d %i64D %I64D"},
    {"100%%I64d", "100%%lld"},
    {"%I64", "%I64"},
    {"%I6", "%I6"},
    {"%", "%"},
    {"%%I64d%", "%%lld%"},
    {"%%%I64d", "%%%lld"},
    {"%I%I64d", "%I%lld"},
    {"x%I64dd", "x%lldd"},
};

class NormalisationTest : public ChannelTest,
                          public ::testing::WithParamInterface<NormalisationCase> {};

TEST_P(NormalisationTest, RewritesEveryExactI64dAndNothingElse) {
  // Formatting is off because rows such as "%I64d" come without an argument, and printing them
  // would be undefined behaviour.
  recording::setFormatMessages(false);  // some inputs are not valid formats
  channel.mmdebug(1, 0, GetParam().input);  // NOLINT(mmlib-format): the case's format
  EXPECT_EQ(onlyCall().format, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, NormalisationTest, ::testing::ValuesIn(kNormalisationCases));

struct TagCase {
  const char* name;
  std::size_t tagLength;
  std::string expected;  // built from a tag of 'a's
};

// Without a printer gtest dumps the case's raw bytes, the unused (and
// uninitialised) part of the string's buffer included, which valgrind reports.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class TaggedPrefixTest : public ChannelTest,
                         public ::testing::WithParamInterface<TagCase> {};

// The limit counts the brackets. A tag of 508 gives 1 + 508 + 1 = 510 characters and just fits;
// with 509 the opening bracket and the tag fill all 510, so the closing bracket is lost; 600 is
// cut to the same text.
TEST_P(TaggedPrefixTest, IsTheBracketedTagCutTo510Characters) {
  const std::string tag(GetParam().tagLength, 'a');
  channel.mmDebug(1, 0, tag.c_str(), "m");
  channel.mmError(1, 0, tag.c_str(), "m");
  const auto calls = recording::handleCalls();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) EXPECT_EQ(call.prefix, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, TaggedPrefixTest,
    ::testing::Values(TagCase{"empty", 0, "[]"}, TagCase{"short", 3, "[aaa]"},
                      TagCase{"t508", 508, "[" + std::string(508, 'a') + "]"},
                      TagCase{"t509", 509, "[" + std::string(509, 'a')},
                      TagCase{"t600", 600, "[" + std::string(509, 'a')}),
    [](const ::testing::TestParamInfo<TagCase>& test) { return std::string(test.param.name); });

TEST_F(ChannelTest, NullTagIsTheEmptyText) {
  channel.mmDebug(1, 0, nullptr, "m");
  EXPECT_EQ(onlyCall().prefix, "[]");
}

// Eight calls, one per overload, and eight level queries: the level is asked for even though the
// null format then drops the message.
TEST_F(ChannelTest, NullFormatDropsTheMessageAfterTheGate) {
  channel.mmdebug(1, 0, nullptr);
  channel.mmdebug(1, 0, 0, nullptr);
  channel.mmerror(1, 0, nullptr);
  channel.mmDebug(1, 0, "T", nullptr);
  channel.mmError(1, 0, "T", nullptr);
  channel.DebugMM(1, 0, "T", "id", nullptr);
  channel.DebugMM(1, 0, "T", 1LL, 1, nullptr);
  channel.DebugMM(1, 0, "T", "label", 1LL, nullptr);
  EXPECT_TRUE(recording::handleCalls().empty());
  EXPECT_EQ(recording::getDebugLevelCalls(), 8);
}

// The facility may throw anything; the caller never sees it.
struct Thrower {
  const char* name;
  recording::Hook hook;
};

// Has no std::exception base, so a handler for that type alone would let it through.
struct NotAnException {
  int code;
};

const Thrower kThrowers[] = {
    {"int", [] { throw 42; }},
    {"runtime_error", [] { throw std::runtime_error("facility failed"); }},
    {"bad_alloc", [] { throw std::bad_alloc(); }},
    {"c_string", [] { throw "facility failed"; }},
    {"std_string", [] { throw std::string("facility failed"); }},
    {"plain_struct", [] { throw NotAnException{7}; }},
};

class FacilityThrowsTest : public ChannelTest,
                           public ::testing::WithParamInterface<Thrower> {};

TEST_P(FacilityThrowsTest, EveryMethodSwallowsItAndTheChannelStaysUsable) {
  recording::onHandle(GetParam().hook);
  for (const Method& method : kMethods) {
    EXPECT_NO_THROW(method.log(channel, 1)) << method.name;
  }
  // The hook must be removed first, or the closing message would meet the same exception and never
  // be recorded.
  recording::onHandle(nullptr);
  channel.mmDebug(1, 0, "T", "after");
  EXPECT_EQ(onlyCall().message, "after");
}

INSTANTIATE_TEST_SUITE_P(
    ExceptionTypes, FacilityThrowsTest, ::testing::ValuesIn(kThrowers),
    [](const ::testing::TestParamInfo<Thrower>& test) { return std::string(test.param.name); });

// The counterpart of the swallowed facility exceptions: a failure while asking for the level
// passes through every method unchanged, and nothing is handed to the facility.
TEST_F(ChannelTest, AnExceptionFromGetDebugLevelReachesTheCaller) {
  recording::onGetDebugLevel([] { throw std::runtime_error("no level"); });
  for (const Method& method : kMethods) {
    EXPECT_THROW(method.log(channel, 1), std::runtime_error) << method.name;
  }
  EXPECT_TRUE(recording::handleCalls().empty());
}

}  // namespace
