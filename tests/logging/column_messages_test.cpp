// column_messages_test.cpp: the column-aligned messages.
// SPDX-License-Identifier: MIT
//
// Composition, the width rule, the tracking ids and the bounds of the prefix
// buffer.
#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "channel_test.h"

namespace {

std::string spaces(std::size_t n) { return std::string(n, ' '); }

// One call on the channel and the prefix it must hand on.
struct Step {
  std::function<void(MMDebug&)> log;
  std::string prefix;
};

// The steps run in order on one channel: a step's expected prefix includes the blanks owed to
// widths that earlier steps left behind.
struct SequenceCase {
  // Becomes part of the GoogleTest test name, so it may hold letters, digits and underscores and
  // must be unique within the table.
  const char* name;
  std::vector<Step> steps;
};

// The -1LL in the tracking id's place keeps the id out of the way, so that n alone decides the
// column. Its type also picks the overload with a number.
void number(MMDebug& c, int n) { c.DebugMM(1, 0, "DRV", -1LL, n, "m"); }
void idText(MMDebug& c, const char* id) { c.DebugMM(1, 0, "DRV", id, "m"); }
void label(MMDebug& c, const char* l) { c.DebugMM(1, 0, "DRV", l, -1LL, "m"); }

// Number and id text columns start two wide and widen separately. In the first case 7 gives "7 ",
// 12345 widens the column to five, and the next 7 is followed by four blanks. The number -1 leaves
// the column blank but still filled to its width. INT_MIN takes 11 characters, so INT_MAX with its
// 10 gets one blank. A label is filled to 20; the 25-letter one is printed whole, yet the next
// label is back at 20, and labels leave the other two widths alone.
const SequenceCase kSequences[] = {
    {"number_widens_then_fills",
     {{[](MMDebug& c) { number(c, 7); }, " DRV [7 ] "},
      {[](MMDebug& c) { number(c, 12345); }, " DRV [12345] "},
      {[](MMDebug& c) { number(c, 7); }, " DRV [7    ] "}}},
    {"number_minus_one_is_empty",
     {{[](MMDebug& c) { number(c, -1); }, " DRV [  ] "},
      {[](MMDebug& c) { number(c, -5); }, " DRV [-5] "},
      {[](MMDebug& c) { number(c, -123); }, " DRV [-123] "},
      {[](MMDebug& c) { number(c, -1); }, " DRV [    ] "}}},
    {"number_extremes",
     {{[](MMDebug& c) { number(c, INT_MIN); }, " DRV [-2147483648] "},
      {[](MMDebug& c) { number(c, INT_MAX); }, " DRV [2147483647 ] "},
      {[](MMDebug& c) { number(c, 0); }, " DRV [0          ] "}}},
    {"id_text_verbatim_then_minus_one",
     {{[](MMDebug& c) { idText(c, "0042"); }, " DRV [0042] "},
      {[](MMDebug& c) { idText(c, "-1"); }, " DRV [    ] "}}},
    {"widths_never_shrink",
     {{[](MMDebug& c) { idText(c, "0123456789"); }, " DRV [0123456789] "},
      {[](MMDebug& c) { idText(c, "7"); }, " DRV [7         ] "}}},
    {"widths_are_independent",
     {{[](MMDebug& c) { idText(c, "ABCDEFGH"); }, " DRV [ABCDEFGH] "},
      {[](MMDebug& c) { number(c, 7); }, " DRV [7 ] "},
      {[](MMDebug& c) { number(c, 123456); }, " DRV [123456] "},
      {[](MMDebug& c) { idText(c, "X"); }, " DRV [X       ] "},
      {[](MMDebug& c) { label(c, "L"); }, " DRV [L" + spaces(19) + "] "},
      {[](MMDebug& c) { number(c, 1); }, " DRV [1     ] "}}},
    {"label_fixed_width",
     {{[](MMDebug& c) { label(c, nullptr); }, " DRV [N/A " + spaces(16) + "] "},
      {[](MMDebug& c) { label(c, "SLOT"); }, " DRV [SLOT" + spaces(16) + "] "},
      {[](MMDebug& c) { label(c, "ABCDEFGHIJKLMNOPQRSTUVWXY"); }, " DRV [ABCDEFGHIJKLMNOPQRSTUVWXY] "},
      {[](MMDebug& c) { label(c, "SLOT"); }, " DRV [SLOT" + spaces(16) + "] "},
      {[](MMDebug& c) { label(c, ""); }, " DRV [" + spaces(20) + "] "},
      {[](MMDebug& c) { number(c, 7); }, " DRV [7 ] "}}},
    {"null_tag_is_empty",
     {{[](MMDebug& c) { c.DebugMM(1, 0, nullptr, "ID", "m"); }, "  [ID] "},
      {[](MMDebug& c) { c.DebugMM(1, 0, nullptr, -1LL, 5, "m"); }, "  [5 ] "},
      {[](MMDebug& c) { c.DebugMM(1, 0, nullptr, "SLOT", -1LL, "m"); }, "  [SLOT" + spaces(16) + "] "}}},
};

class SequenceTest : public ChannelTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTest, ComposesTheTagAndTheAlignedColumn) {
  for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
    GetParam().steps[i].log(channel);
    EXPECT_EQ(lastPrefix(), GetParam().steps[i].prefix) << "step " << i;
  }
  // Counting the calls catches a step that logged nothing, which lastPrefix() would miss if the
  // step before it had the same prefix.
  EXPECT_EQ(recording::handleCalls().size(), GetParam().steps.size());
}

INSTANTIATE_TEST_SUITE_P(
    OnAFreshChannel, SequenceTest, ::testing::ValuesIn(kSequences),
    [](const ::testing::TestParamInfo<SequenceCase>& test) { return std::string(test.param.name); });

struct IdReadingCase {
  const char* name;
  const char* idText;
  // True when the text, read as atol does (white space skipped, a sign, then digits up to the
  // first other character), gives exactly -1.
  bool readsAsMinusOne;
};

// The large values guard against wrapping: 4294967295 is -1 when cut to 32 bits, and
// -18446744073709551617 is -(2^64 + 1), which is -1 modulo 2^64. Neither may empty the column.
const IdReadingCase kIdReadings[] = {
    {"minus_one", "-1", true},
    {"trailing_letters", "-1abc", true},
    {"leading_space", " -1", true},
    {"leading_white_space", "\t\n\v\f\r -1", true},
    {"fraction", "-1.5", true},
    {"leading_zeros", "-0001", true},
    {"trailing_space", "-1 ", true},
    {"letters", "abc", false},
    {"empty", "", false},
    {"unsigned_wrap", "4294967295", false},
    {"beyond_64_bits", "-18446744073709551617", false},
    {"beyond_64_bits_positive", "99999999999999999999999", false},
    {"minus_ten", "-10", false},
    {"plus_one", "+1", false},
    {"double_sign", "--1", false},
    {"spaced_sign", "- 1", false},
    {"minus_zero", "-0", false},
    {"one", "1", false},
};

class IdReadingTest : public ChannelTest, public ::testing::WithParamInterface<IdReadingCase> {};

TEST_P(IdReadingTest, EmptiesTheColumnOnlyForMinusOne) {
  const std::string id = GetParam().idText;
  channel.DebugMM(1, 0, "DRV", id.c_str(), "m");
  // Text that does not read as -1 is kept as given, not reprinted as a number: "+1" keeps its sign
  // and "abc" stays "abc".
  const std::string column = GetParam().readsAsMinusOne ? "" : id;
  // Two is the narrowest column, so "1" gets one blank and an emptied column two.
  const std::size_t width = column.size() > 2 ? column.size() : 2;
  EXPECT_EQ(lastPrefix(), " DRV [" + column + spaces(width - column.size()) + "] ");
  // This overload takes no tracking id, and the id text must not be used as one even when it is a
  // number such as "1".
  EXPECT_EQ(onlyCall().trackingId, kNoTrackingId);
}

INSTANTIATE_TEST_SUITE_P(
    AsAtolReadsIt, IdReadingTest, ::testing::ValuesIn(kIdReadings),
    [](const ::testing::TestParamInfo<IdReadingCase>& test) { return std::string(test.param.name); });

// The id given to DebugMM and the one the record must show: negative ids become kNoTrackingId,
// others pass unchanged.
struct TrackingCase {
  const char* name;
  long long given;
  long long handedOn;
};

class TrackingIdTest : public ChannelTest, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingIdTest, NumberAndLabelHandOnTheCallersIdWhenNotNegative) {
  channel.DebugMM(1, 0, "T", GetParam().given, 3, "m");
  // The label overload takes the id after the label, whereas the number overload above takes it
  // before the number.
  channel.DebugMM(1, 0, "T", "L", GetParam().given, "m");
  const auto calls = recording::handleCalls();
  // Stops the test here on a wrong count, since the checks below index both calls.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].trackingId, GetParam().handedOn);
  EXPECT_EQ(calls[1].trackingId, GetParam().handedOn);
}

// 1LL << 40 has no bits set in its low 32, so an id narrowed to 32 bits on the way would arrive as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Values, TrackingIdTest,
    ::testing::Values(TrackingCase{"minus_one", -1, kNoTrackingId},
                      TrackingCase{"zero", 0, 0}, TrackingCase{"five", 5, 5},
                      TrackingCase{"beyond_32_bits", 1LL << 40, 1LL << 40},
                      TrackingCase{"largest", LLONG_MAX, LLONG_MAX},
                      TrackingCase{"smallest", LLONG_MIN, kNoTrackingId},
                      TrackingCase{"no_id_itself", kNoTrackingId, kNoTrackingId}),
    [](const ::testing::TestParamInfo<TrackingCase>& test) { return std::string(test.param.name); });

TEST_F(ChannelTest, DebugMMHandsOnLevelFormatAndArguments) {
  // 1LL << 33 is 8589934592, which needs more than 32 bits; the message comes out right only when
  // the rewritten %lld reads the whole argument and leaves %s the next one.
  channel.DebugMM(2, 9, "DRV", 5LL, 3, "moved %I64d to %s", 1LL << 33, "slot");
  const recording::HandleCall call = onlyCall();
  EXPECT_EQ(call.level, 2);
  EXPECT_EQ(call.text, nullptr);
  // The 9 given as the second argument does not turn up here.
  EXPECT_EQ(call.code, 0);
  EXPECT_EQ(call.format, "moved %lld to %s");
  EXPECT_EQ(call.message, "moved 8589934592 to slot");
}

TEST_F(ChannelTest, SuppressedAndNullIdMessagesLeaveTheWidthsAlone) {
  recording::setDebugLevel(0);
  idText(channel, "ABCDEFGH");  // suppressed: level 1 above 0
  number(channel, 123456);
  recording::setDebugLevel(3);
  channel.DebugMM(1, 0, "DRV", static_cast<const char*>(nullptr), "m");
  channel.DebugMM(1, 0, "DRV", "ABCDEFGH", nullptr);   // null format
  channel.DebugMM(1, 0, "DRV", -1LL, 123456, nullptr);  // null format
  EXPECT_TRUE(recording::handleCalls().empty());
  idText(channel, "X");
  // Had one of the dropped id texts widened the column, X would be filled to eight; likewise the 1
  // below would be filled to six.
  EXPECT_EQ(lastPrefix(), " DRV [X ] ");
  number(channel, 1);
  EXPECT_EQ(lastPrefix(), " DRV [1 ] ");
}

// Widening comes before the point where these messages are lost, so the six characters of the id
// text and the seven of the number still count afterwards. Neither failure may reach the caller.
TEST_F(ChannelTest, ADroppedMessageStillLeavesItsWidthChange) {
  recording::onHandle([] { throw std::runtime_error("facility failed"); });
  idText(channel, "ABCDEF");
  {
    // The inner block ends the allocation failure before the later messages, which must get
    // through.
    allocation::FailingArrayNew failing;
    number(channel, 1234567);
  }
  recording::onHandle(nullptr);
  EXPECT_TRUE(recording::handleCalls().empty());
  idText(channel, "X");
  EXPECT_EQ(lastPrefix(), " DRV [X     ] ");
  number(channel, 1);
  EXPECT_EQ(lastPrefix(), " DRV [1      ] ");
}

// Texts that overflow the 512-character buffer are cut at 511 characters, the
// cut text being the start of the whole composition.
struct OversizeCase {
  const char* name;
  std::function<void(MMDebug&, const std::string&)> log;
  // Builds the uncut prefix for the same text, from which the test takes the first 511 characters.
  std::function<std::string(const std::string&)> whole;
};

const OversizeCase kOversize[] = {
    {"tag", [](MMDebug& c, const std::string& t) { c.DebugMM(1, 0, t.c_str(), "ID", "m"); },
     [](const std::string& t) { return " " + t + " [ID] "; }},
    {"id_text", [](MMDebug& c, const std::string& t) { c.DebugMM(1, 0, "T", t.c_str(), "m"); },
     [](const std::string& t) { return " T [" + t + "] "; }},
    {"label", [](MMDebug& c, const std::string& t) { c.DebugMM(1, 0, "T", t.c_str(), 1LL, "m"); },
     [](const std::string& t) { return " T [" + t + "] "; }},
    {"tag_and_number", [](MMDebug& c, const std::string& t) { c.DebugMM(1, 0, t.c_str(), 1LL, 12345, "m"); },
     [](const std::string& t) { return " " + t + " [12345] "; }},
};

class OversizeTest : public ChannelTest, public ::testing::WithParamInterface<OversizeCase> {};

TEST_P(OversizeTest, IsCutWithinTheBufferAndTheChannelStaysUsable) {
  // The lengths straddle the cut. An id text or label adds six characters, so 505 just fits at 511
  // and 506 loses the last blank; the tag case adds seven and the tag with a number ten. They must
  // ascend: after a longer id text a shorter one would be filled with blanks that whole() does not
  // include.
  for (std::size_t length : {500u, 505u, 506u, 507u, 508u, 509u, 510u, 511u, 512u, 4096u}) {
    const std::string text(length, 'x');
    GetParam().log(channel, text);
    const std::string whole = GetParam().whole(text);
    EXPECT_EQ(lastPrefix(), whole.substr(0, 511)) << "length " << length;
  }
  // An ordinary label afterwards has its usual 20 columns, whatever the oversized texts did to the
  // other widths.
  channel.DebugMM(1, 0, "T", "SLOT", 1LL, "after");
  EXPECT_EQ(lastPrefix(), " T [SLOT" + spaces(16) + "] ");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OversizeTest, ::testing::ValuesIn(kOversize),
    [](const ::testing::TestParamInfo<OversizeCase>& test) { return std::string(test.param.name); });

TEST_F(ChannelTest, AWidthBeyondTheBufferIsKeptAndFillsLaterLinesToTheCut) {
  const std::string wide(600, 'w');
  idText(channel, wide.c_str());
  idText(channel, "X");
  // " DRV [X" takes seven characters, so 504 of the 599 blanks fit and the closing bracket is cut
  // off.
  EXPECT_EQ(lastPrefix(), (" DRV [X" + spaces(599) + "] ").substr(0, 511));
}

}  // namespace
