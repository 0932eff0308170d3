// channel_bad_input_test.cpp: bad input at every entry point of MMDebug.
// SPDX-License-Identifier: MIT
//
// Null and oversized texts in each text parameter, and the extreme integers. No
// call may throw, read or write out of bounds (ASan watches the exact-size
// texts), or change the caller's text, and the channel must log normally
// afterwards.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "MMDebug.h"
#include "bad_texts.h"
#include "recording_platform.h"

namespace {

// The tracking id expected of calls that supply none, and of LLONG_MIN given as the number;
// LLONG_MAX is expected back unchanged. mmDebug is the exception: it must hand on 0.
constexpr long long kNoTrackingId = -123456;
// The longest "[tag]" prefix. A tag of 511 makes 513 characters, so the expected prefix is "[" and
// 509 of the tag, without the closing bracket.
constexpr std::size_t kTaggedPrefixLimit = 510;
// The longest " tag [column] " prefix. A tag of 511 leaves the leading space and 510 of its
// characters, and the column is cut off whole.
constexpr std::size_t kColumnPrefixLimit = 511;

// What one call must hand to the facility.
struct Expected {
  // Left false by dropped(): the test then expects no record at all and ignores the other fields.
  bool handedOn = false;
  // Kept apart from an empty prefix, because the recorder stores an empty text for a null pointer
  // too.
  bool prefixNull = false;
  std::string prefix;
  std::string format;
};

Expected handedOn(std::string prefix, std::string format) {
  return {true, false, std::move(prefix), std::move(format)};
}
Expected handedOnWithoutPrefix(std::string format) { return {true, true, "", std::move(format)}; }
Expected dropped() { return {}; }

// Fills with spaces on the right up to a minimum width and never cuts: "L" at 20 gets 19 spaces, a
// text of 511 stays as it is. The cut to a prefix limit comes later, over the whole prefix.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

// One text parameter of one entry point: the call with the bad text in that
// place (ordinary values elsewhere), and what it must hand on.
struct ChannelEntry {
  const char* name;
  std::function<void(MMDebug&, char*)> call;
  // Told of null separately, since HeapText::str() is empty both for null and for the empty case,
  // and the two can have different outcomes.
  std::function<Expected(bool null, const std::string& text)> expect;
};

void PrintTo(const ChannelEntry& entry, std::ostream* os) { *os << entry.name; }

// Crossed with the seven bad texts, so a row added here gives seven more tests. The name becomes
// part of a test name: it must be unique and made of letters, digits and underscores.
const ChannelEntry kChannelEntries[] = {
    // The format of every message method; a null format drops the message.
    // The formats are the table's bad inputs, known only at run time.
    // NOLINTBEGIN(mmlib-format)
    {"mmdebug_format", [](MMDebug& c, char* t) { c.mmdebug(1, 0, t); },
     [](bool null, const std::string& t) { return null ? dropped() : handedOnWithoutPrefix(t); }},
    {"mmdebug3_format", [](MMDebug& c, char* t) { c.mmdebug(1, 0, 0, t); },
     [](bool null, const std::string& t) { return null ? dropped() : handedOnWithoutPrefix(t); }},
    {"mmerror_format", [](MMDebug& c, char* t) { c.mmerror(1, 0, t); },
     [](bool null, const std::string& t) { return null ? dropped() : handedOnWithoutPrefix(t); }},
    {"mmDebug_format", [](MMDebug& c, char* t) { c.mmDebug(1, 0, "T", t); },
     [](bool null, const std::string& t) { return null ? dropped() : handedOn("[T]", t); }},
    {"mmError_format", [](MMDebug& c, char* t) { c.mmError(1, 0, "T", t); },
     [](bool null, const std::string& t) { return null ? dropped() : handedOn("[T]", t); }},
    {"DebugMM_id_format", [](MMDebug& c, char* t) { c.DebugMM(1, 0, "T", "ID", t); },
     [](bool null, const std::string& t) { return null ? dropped() : handedOn(" T [ID] ", t); }},
    {"DebugMM_number_format", [](MMDebug& c, char* t) { c.DebugMM(1, 0, "T", 5LL, 7, t); },
     [](bool null, const std::string& t) { return null ? dropped() : handedOn(" T [7 ] ", t); }},
    {"DebugMM_label_format", [](MMDebug& c, char* t) { c.DebugMM(1, 0, "T", "L", 5LL, t); },
     [](bool null, const std::string& t) {
       return null ? dropped() : handedOn(" T [" + padded("L", 20) + "] ", t);
     }},
    // NOLINTEND(mmlib-format)
    // The tags: a null tag is the empty one; long ones are cut.
    {"mmDebug_tag", [](MMDebug& c, char* t) { c.mmDebug(1, 0, t, "m"); },
     [](bool, const std::string& t) {
       // The cut falls on the bracketed whole, so the one-character tag gives "[x]" and the empty
       // one "[]".
       return handedOn(("[" + t + "]").substr(0, kTaggedPrefixLimit), "m");
     }},
    {"mmError_tag", [](MMDebug& c, char* t) { c.mmError(1, 0, t, "m"); },
     [](bool, const std::string& t) {
       return handedOn(("[" + t + "]").substr(0, kTaggedPrefixLimit), "m");
     }},
    {"DebugMM_id_tag", [](MMDebug& c, char* t) { c.DebugMM(1, 0, t, "ID", "m"); },
     [](bool, const std::string& t) {
       return handedOn((" " + t + " [ID] ").substr(0, kColumnPrefixLimit), "m");
     }},
    {"DebugMM_number_tag", [](MMDebug& c, char* t) { c.DebugMM(1, 0, t, 5LL, 7, "m"); },
     [](bool, const std::string& t) {
       return handedOn((" " + t + " [7 ] ").substr(0, kColumnPrefixLimit), "m");
     }},
    {"DebugMM_label_tag", [](MMDebug& c, char* t) { c.DebugMM(1, 0, t, "L", 5LL, "m"); },
     [](bool, const std::string& t) {
       // The label is padded before the cut, so a short tag keeps the full column: "x" gives 4 +
       // 20 + 2 = 26 characters.
       return handedOn((" " + t + " [" + padded("L", 20) + "] ").substr(0, kColumnPrefixLimit),
                       "m");
     }},
    // The column texts: a null id text drops the message, a null label is "N/A ".
    {"DebugMM_id_text", [](MMDebug& c, char* t) { c.DebugMM(1, 0, "T", t, "m"); },
     [](bool null, const std::string& t) {
       // Padded to at least 2, so the empty id gives two spaces between the brackets. At 511
       // characters the four before the id count too: 507 of it remain and the closing bracket
       // goes.
       return null ? dropped()
                   : handedOn((" T [" + padded(t, 2) + "] ").substr(0, kColumnPrefixLimit), "m");
     }},
    {"DebugMM_label", [](MMDebug& c, char* t) { c.DebugMM(1, 0, "T", t, 5LL, "m"); },
     [](bool null, const std::string& t) {
       // "N/A " is filled to 20 like other labels, which keeps null apart from the empty label's
       // 20 spaces.
       return handedOn(
           (" T [" + padded(null ? "N/A " : t, 20) + "] ").substr(0, kColumnPrefixLimit), "m");
     }},
};

// Gives each test a fresh channel and a cleared recorder. The recorder's state is shared by the
// whole process and expectUsable() clears it again, so a test must check its own records before
// calling that.
class ChannelBadInputTest : public ::testing::Test {
 protected:
  ChannelBadInputTest() : channel(new MMDebug()) {
    recording::reset();
    // Must follow reset(), which puts the level back to 0.
    recording::setDebugLevel(3);
  }
  // Keeps a preset result or level from reaching the next test.
  ~ChannelBadInputTest() override { recording::reset(); }

  // The channel still logs as it should: a tagged message, a label message
  // and a plain one, each with its arguments applied.
  void expectUsable() {
    // Drops the records of the call under test, so that the count of three holds, and the
    // initialize result it may have preset.
    recording::reset();
    recording::setDebugLevel(3);
    channel->mmDebug(1, 0, "T", "after %d", 7);
    channel->DebugMM(1, 0, "T", "SLOT", 5LL, "after %s", "label");
    // 1 << 40 has only zeros in its low 32 bits, so an argument read as a 32-bit one would print
    // 0. The recorder applies the format with vsnprintf, so the one handed on must be a form that
    // vsnprintf reads as 64-bit.
    channel->mmdebug(1, 0, "after %I64d", 1LL << 40);
    const auto calls = recording::handleCalls();
    // Fatal, since the lines below index the three records.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].prefix, "[T]");
    EXPECT_EQ(calls[0].message, "after 7");
    // Four letters and 16 spaces make the label column's 20.
    EXPECT_EQ(calls[1].prefix, " T [SLOT" + std::string(16, ' ') + "] ");
    EXPECT_EQ(calls[1].message, "after label");
    EXPECT_EQ(calls[1].trackingId, 5);
    EXPECT_EQ(calls[2].prefixPointer, nullptr);
    EXPECT_EQ(calls[2].message, "after 1099511627776");
  }

  // Declared before the channel, so it is built first and destroyed last.
  mmlib::testing::Recorder recorder;  // the kit records while it lives
  std::unique_ptr<MMDebug> channel;  // on the heap, inside ASan's redzones
};

class ChannelBadTextTest : public ChannelBadInputTest,
                           public ::testing::WithParamInterface<std::tuple<ChannelEntry, BadText>> {
};

TEST_P(ChannelBadTextTest, HandsOnWhatTheRulesSayAndStaysUsable) {
  const ChannelEntry& entry = std::get<0>(GetParam());
  const BadText& bad = std::get<1>(GetParam());
  const HeapText text(bad, 'x');  // no '%': a valid format too

  EXPECT_NO_THROW(entry.call(*channel, text.get()));

  // For null both sides are empty, its length being 0. Checked first, as the expectation below is
  // built from the same text.
  EXPECT_EQ(text.str(), std::string(bad.length, 'x')) << "the caller's text was changed";
  const Expected expected = entry.expect(bad.null, text.str());
  const auto calls = recording::handleCalls();
  if (!expected.handedOn) {
    EXPECT_TRUE(calls.empty());
  } else {
    ASSERT_EQ(calls.size(), 1u);
    if (expected.prefixNull) {
      EXPECT_EQ(calls[0].prefixPointer, nullptr);
    } else {
      ASSERT_NE(calls[0].prefixPointer, nullptr);
      EXPECT_LE(calls[0].prefix.size(), kColumnPrefixLimit);
      EXPECT_EQ(calls[0].prefix, expected.prefix);
    }
    EXPECT_EQ(calls[0].format, expected.format);
    // With no '%' in the text or in "m", applying the format must give the format back, even at 1
    // MiB.
    EXPECT_EQ(calls[0].message, expected.format);
  }
  expectUsable();
}

// Fifteen rows by seven texts make 105 tests, with names such as "mmDebug_tag_len511".
INSTANTIATE_TEST_SUITE_P(EveryTextParameter, ChannelBadTextTest,
                         ::testing::Combine(::testing::ValuesIn(kChannelEntries),
                                            ::testing::ValuesIn(kBadTexts)),
                         badTextCaseName<ChannelEntry>);

class LogNameBadTextTest : public ChannelBadInputTest,
                           public ::testing::WithParamInterface<BadText> {};

TEST_P(LogNameBadTextTest, Initialize2HandsTheNameToTheFacilityAndStaysUsable) {
  const HeapText name(GetParam(), 'n');
  // Not the recorder's default of 0, so the check shows that the facility's answer comes back. If
  // the call throws, result stays 0 and fails it too.
  recording::setInitializeResult(-9);
  int result = 0;
  EXPECT_NO_THROW(result = channel->initialize2(nullptr, name.get(), LLONG_MIN, false));
  EXPECT_EQ(result, -9);
  // The whole name is compared, so even the 1 MiB one must arrive uncut.
  EXPECT_EQ(recording::logIdNames(),
            std::vector<std::string>{GetParam().null ? "<null>" : name.str()});
  const auto calls = recording::initializeCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].instance, nullptr);
  EXPECT_EQ(calls[0].value, LLONG_MIN);
  // initialize2 is given no such text, so the facility must be handed an empty one.
  EXPECT_TRUE(calls[0].text.empty());
  expectUsable();
}

INSTANTIATE_TEST_SUITE_P(Texts, LogNameBadTextTest, ::testing::ValuesIn(kBadTexts),
                         [](const ::testing::TestParamInfo<BadText>& param) {
                           return std::string(param.param.name);
                         });

// Every integer parameter of every entry point at its smallest and its
// largest value at once, on a channel whose level lets the largest pass.
struct ExtremeCase {
  const char* name;
  // May also make calls that hand on no message, such as initialize2; these have no entry in the
  // two lists below.
  std::function<void(MMDebug&)> call;
  // Runs parallel to prefixes: entry i of both belongs to message i, in call order. Only the
  // length of prefixes is compared with the records, so the two lists must be equally long.
  std::vector<long long> trackingIds;  // handed on, one per message
  std::vector<std::string> prefixes;   // "<null>" for no prefix
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

// Must stay above kExtremeCases: within one source file these objects are initialized in order of
// definition, and the table copies this string.
const std::string kNoPrefix = "<null>";

const ExtremeCase kExtremeCases[] = {
    {"smallest",
     [](MMDebug& c) {
       c.mmdebug(INT_MIN, INT_MIN, "m");
       c.mmdebug(INT_MIN, INT_MIN, INT_MIN, "m");
       c.mmerror(INT_MIN, INT_MIN, "m");
       c.mmDebug(INT_MIN, INT_MIN, "T", "m");
       c.mmError(INT_MIN, INT_MIN, "T", "m");
       c.DebugMM(INT_MIN, INT_MIN, "T", "-9223372036854775808", "m");
       // The two numbers go to different places: the long long is for the tracking id, the int
       // fills the column.
       c.DebugMM(INT_MIN, INT_MIN, "T", LLONG_MIN, INT_MIN, "m");
       c.DebugMM(INT_MIN, INT_MIN, "T", "L", LLONG_MIN, "m");
       EXPECT_EQ(c.initialize2(nullptr, "log", LLONG_MIN, false), 0);
     },
     {kNoTrackingId, kNoTrackingId, kNoTrackingId, 0, kNoTrackingId, kNoTrackingId, kNoTrackingId,
      kNoTrackingId},
     {kNoPrefix, kNoPrefix, kNoPrefix, "[T]", "[T]", " T [-9223372036854775808] ",
      " T [-2147483648] ", " T [" + padded("L", 20) + "] "}},
    {"largest",
     [](MMDebug& c) {
       c.mmdebug(INT_MAX, INT_MAX, "m");
       c.mmdebug(INT_MAX, INT_MAX, INT_MAX, "m");
       c.mmerror(INT_MAX, INT_MAX, "m");
       c.mmDebug(INT_MAX, INT_MAX, "T", "m");
       c.mmError(INT_MAX, INT_MAX, "T", "m");
       // The number is text here. It fills the column but is not taken as the tracking id, which
       // stays kNoTrackingId.
       c.DebugMM(INT_MAX, INT_MAX, "T", "9223372036854775807", "m");
       c.DebugMM(INT_MAX, INT_MAX, "T", LLONG_MAX, INT_MAX, "m");
       c.DebugMM(INT_MAX, INT_MAX, "T", "L", LLONG_MAX, "m");
       EXPECT_EQ(c.initialize2(nullptr, "log", LLONG_MAX, true), 0);
     },
     {kNoTrackingId, kNoTrackingId, kNoTrackingId, 0, kNoTrackingId, kNoTrackingId, LLONG_MAX,
      LLONG_MAX},
     {kNoPrefix, kNoPrefix, kNoPrefix, "[T]", "[T]", " T [9223372036854775807] ",
      " T [2147483647] ", " T [" + padded("L", 20) + "] "}},
};

class ChannelExtremeIntegerTest : public ChannelBadInputTest,
                                  public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ChannelExtremeIntegerTest, AreHandedOnAsTheRulesSayAndTheChannelStaysUsable) {
  // Overrides the fixture's 3 and has to come before the call; expectUsable() puts 3 back.
  recording::setDebugLevel(INT_MAX);
  EXPECT_NO_THROW(GetParam().call(*channel));
  const auto calls = recording::handleCalls();
  // Fatal, because the loop indexes the expected lists by the number of records.
  ASSERT_EQ(calls.size(), GetParam().prefixes.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].trackingId, GetParam().trackingIds[i]) << "message " << i;
    // Maps a null prefix to the table's marker, so that null and an empty prefix do not compare
    // equal.
    EXPECT_EQ(calls[i].prefixPointer ? calls[i].prefix : kNoPrefix, GetParam().prefixes[i])
        << "message " << i;
    EXPECT_EQ(calls[i].message, "m") << "message " << i;
  }
  expectUsable();
}

INSTANTIATE_TEST_SUITE_P(Integers, ChannelExtremeIntegerTest, ::testing::ValuesIn(kExtremeCases),
                         [](const ::testing::TestParamInfo<ExtremeCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
