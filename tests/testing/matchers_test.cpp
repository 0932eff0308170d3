// matchers_test.cpp: the kit as GoogleTest shows it.
// SPDX-License-Identifier: MIT
//
// A Message compared and printed with its fields, and the matchers of
// MMLibTestingMatchers.h with the description and the explanation a failed
// expectation prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "MMDebug.h"
#include "MMLibTesting.h"
#include "MMLibTestingMatchers.h"

namespace {

using mmlib::testing::Message;
using mmlib::testing::Recorder;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::StartsWith;
using namespace mmlib::testing::matchers;

// Only compared and printed, never dereferenced: no object lives at this address. A fixed non-null
// value lets the expected texts below spell the channel as 0x1000.
const EvDebug* const kChannel = reinterpret_cast<const EvDebug*>(std::uintptr_t{0x1000});

// The braces fill the fields by position: channel, level, trackingId, hasPrefix, prefix, format,
// text. Each call returns a fresh Message, so a test may change its copy without touching
// another's. The expected texts and kDifferences below depend on these values.
Message moved() { return Message{kChannel, 2, 77, true, "[LIB]", "moved %s", "moved A0001"}; }

TEST(MessagePrintingTest, ShowsEveryFieldWithItsTextsQuoted) {
  EXPECT_EQ(::testing::PrintToString(moved()),
            "{level 2, trackingId 77, prefix \"[LIB]\", format \"moved %s\", "
            "text \"moved A0001\", channel 0x1000}");
  // With hasPrefix false the prefix prints as the bare word null, not as "", so a missing prefix
  // can't be confused with an empty one. The text holds a control character, DEL and a byte above
  // ASCII, each of which has to come out as a hex escape.
  const Message plain{kChannel, -1, -123456, false, "", "a \"q\"\t\\ %d\n", "\x01\x7f\xe9"};
  // Escaped twice, once by the printer and once for this literal: a tab in the format prints as \t
  // and is written \\t here, and a backslash prints as two and is written as four.
  EXPECT_EQ(::testing::PrintToString(plain),
            "{level -1, trackingId -123456, prefix null, format \"a \\\"q\\\"\\t\\\\ %d\\n\", "
            "text \"\\x01\\x7f\\xe9\", channel 0x1000}");
  // Spaces at the ends of a column prefix stay visible.
  EXPECT_EQ(::testing::PrintToString(
                std::vector<Message>{Message{nullptr, 0, 0, true, " DRV [7 ] ", "", ""}}),
            "{ {level 0, trackingId 0, prefix \" DRV [7 ] \", format \"\", text \"\", "
            "channel 0} }");
}

// One edit to a Message, and the name of the field it touches for the failure output.
struct Difference {
  const char* field;
  void (*change)(Message&);
};

// Each entry must give its field a value other than the one in moved(), and leave the rest alone,
// or the inequality would prove nothing about that field. The hasPrefix entry keeps the prefix
// text "[LIB]", so the flag alone has to count; the prefix entry differs by one trailing space. A
// field added to Message is covered only once it has an entry here.
const Difference kDifferences[] = {
    {"channel", [](Message& m) { m.channel = nullptr; }},
    {"level", [](Message& m) { m.level = 3; }},
    {"trackingId", [](Message& m) { m.trackingId = -123456; }},
    {"hasPrefix", [](Message& m) { m.hasPrefix = false; }},
    {"prefix", [](Message& m) { m.prefix = "[LIB] "; }},
    {"format", [](Message& m) { m.format = "moved %d"; }},
    {"text", [](Message& m) { m.text = "moved A0002"; }},
};

TEST(MessageEqualityTest, EveryFieldCounts) {
  EXPECT_TRUE(moved() == moved());
  EXPECT_FALSE(moved() != moved());
  for (const Difference& d : kDifferences) {
    // A fresh copy each round, so that the changes don't add up and hide a field that equality
    // ignores.
    Message other = moved();
    d.change(other);
    EXPECT_FALSE(moved() == other) << d.field;
    EXPECT_TRUE(moved() != other) << d.field;
  }
}

// One matcher applied to one message, with the exact wording expected. Matcher<const Message&>
// gives the differently typed matchers one type, so that a single table can hold them.
struct MatcherCase {
  const char* name;
  Matcher<const Message&> matcher;
  Message message;
  bool matches;
  std::string description;
  std::string explanation;
};

void PrintTo(const MatcherCase& c, std::ostream* os) { *os << c.name; }

// The Prefix cases pin the null rule: nullPrefix holds an empty prefix text, yet Prefix("") must
// refuse it, because hasPrefix is false. The IsMessage cases pin how explanations combine: a match
// joins those of all parts with ", and ", while a mismatch gives only that of the failing part,
// here the prefix and not the level that matched.
std::vector<MatcherCase> matcherCases() {
  Message nullPrefix = moved();
  nullPrefix.hasPrefix = false;
  nullPrefix.prefix = "";
  return {
      {"Level", Level(2), moved(), true, "is an object whose field `level` is equal to 2",
       "whose field `level` is 2 (of type int)"},
      {"LevelOther", Level(3), moved(), false, "is an object whose field `level` is equal to 3",
       "whose field `level` is 2 (of type int)"},
      {"LevelMatcher", Level(::testing::Le(1)), moved(), false,
       "is an object whose field `level` is <= 1", "whose field `level` is 2 (of type int)"},
      {"TrackingId", TrackingId(-123456), moved(), false,
       "is an object whose field `trackingId` is equal to -123456",
       "whose field `trackingId` is 77 (of type long long)"},
      {"Format", Format("moved %s"), moved(), true,
       "is an object whose field `format` is equal to \"moved %s\"",
       "whose field `format` is \"moved %s\""},
      {"Text", Text(HasSubstr("lost")), moved(), false,
       "is an object whose field `text` has substring \"lost\"",
       "whose field `text` is \"moved A0001\""},
      {"Channel", Channel(nullptr), moved(), false,
       "is an object whose field `channel` is equal to NULL",
       "whose field `channel` is 0x1000 (of type EvDebug const*)"},
      {"Prefix", Prefix("[LIB]"), moved(), true, "has a prefix that is equal to \"[LIB]\"",
       "whose prefix is \"[LIB]\""},
      {"PrefixOther", Prefix(StartsWith("[DRV")), moved(), false,
       "has a prefix that starts with \"[DRV\"", "whose prefix is \"[LIB]\""},
      {"PrefixNull", Prefix(""), nullPrefix, false, "has a prefix that is equal to \"\"",
       "whose prefix is null"},
      {"NullPrefix", NullPrefix(), nullPrefix, true, "has a null prefix", ""},
      {"NullPrefixOther", NullPrefix(), moved(), false, "has a null prefix",
       "whose prefix is \"[LIB]\""},
      {"IsMessage", IsMessage(Level(2), Prefix("[LIB]"), Text(HasSubstr("moved"))), moved(), true,
       "(is an object whose field `level` is equal to 2) and (has a prefix that is equal to "
       "\"[LIB]\") and (is an object whose field `text` has substring \"moved\")",
       "whose field `level` is 2 (of type int), and whose prefix is \"[LIB]\", and whose field "
       "`text` is "
       "\"moved A0001\""},
      {"IsMessageOther", IsMessage(Level(2), Prefix("[DRV]")), moved(), false,
       "(is an object whose field `level` is equal to 2) and (has a prefix that is equal to "
       "\"[DRV]\")",
       "whose prefix is \"[LIB]\""},
  };
}

class MatcherOutputTest : public ::testing::TestWithParam<MatcherCase> {};

// The match result, the description and the explanation are checked apart, since a matcher can
// decide rightly and still report badly.
TEST_P(MatcherOutputTest, DescribesAndExplainsWhatAFailureShows) {
  const MatcherCase& c = GetParam();
  ::testing::StringMatchResultListener listener;
  // Must come before listener.str() is read: this call is what writes the explanation into the
  // listener.
  EXPECT_EQ(c.matcher.MatchAndExplain(c.message, &listener), c.matches);
  EXPECT_EQ(::testing::DescribeMatcher<const Message&>(c.matcher), c.description);
  EXPECT_EQ(listener.str(), c.explanation);
}

INSTANTIATE_TEST_SUITE_P(EachMatcher, MatcherOutputTest, ::testing::ValuesIn(matcherCases()),
                         [](const ::testing::TestParamInfo<MatcherCase>& test) {
                           // Becomes part of the test's name, so the names in the table must be
                           // unique and made of letters, digits or underscores.
                           return std::string(test.param.name);
                         });

TEST(MatcherNegationTest, SaysWhatAMatchMustNotBe) {
  // Prefix asks for two things, a prefix that is there and a value that fits, so its negation has
  // to name both ways to miss.
  EXPECT_EQ(::testing::DescribeMatcher<const Message&>(Prefix("[LIB]"), /*negation=*/true),
            "has a null prefix, or one that isn't equal to \"[LIB]\"");
  EXPECT_EQ(::testing::DescribeMatcher<const Message&>(NullPrefix(), true), "has a prefix");
}

// As a user's test meets them: over what a Recorder holds.
TEST(MatchersOverRecordsTest, FindAMessageAmongThoseRecorded) {
  // Constructed before the channel logs, so that both messages below are recorded.
  Recorder recorder;
  MMDebug channel;
  channel.mmdebug(3, 0, "scan %d", 1);
  channel.mmDebug(2, 0, "LIB", "moved %s to slot %d", "A0001", 14);
  const std::vector<Message> messages = recorder.messages();
  // All five conditions must hold for one and the same message; Contains would not accept them
  // spread over two.
  EXPECT_THAT(messages, Contains(IsMessage(Level(2), Prefix("[LIB]"), TrackingId(0),
                                           Text(HasSubstr("moved")), Channel(&channel))));
  EXPECT_THAT(messages, Contains(IsMessage(NullPrefix(), Format("scan %d"), Text("scan 1"))));
  EXPECT_THAT(messages, ::testing::Not(Contains(Prefix("[DRV]"))));
  // Plain Messages serve as matchers here through operator==. Unlike Contains, ElementsAre also
  // fixes the count: a third recorded message would fail it.
  EXPECT_THAT(messages, ::testing::ElementsAre(messages[0], messages[1]));
}

}  // namespace
