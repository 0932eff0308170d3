// MMLibTestingMatchers.h: GoogleMock matchers for the test kit's messages.
// SPDX-License-Identifier: MIT

/// @file MMLibTestingMatchers.h
/// @brief GoogleMock matchers for the messages of the test kit
/// (MMLibTesting.h), for programs that test with GoogleTest and GoogleMock;
/// nothing else of the kit needs them.
///
/// Header only, C++14 (as GoogleTest itself). The program links GoogleMock
/// itself (`GTest::gmock`, or `pkg-config --libs gmock`).
///
/// @code
/// using ::testing::Contains;
/// using ::testing::HasSubstr;
/// using namespace mmlib::testing::matchers;
/// EXPECT_THAT(recorder.messages(),
///             Contains(IsMessage(Level(2), Prefix("[LIB]"), Text(HasSubstr("moved")))));
/// @endcode
///
/// Each field matcher takes a value or any matcher of the field's type. A
/// failure names the field and shows its value; a Message is shown with its
/// fields (its operator<<()).
#ifndef MMLIB_MMLIBTESTINGMATCHERS_H
#define MMLIB_MMLIBTESTINGMATCHERS_H

#include <gmock/gmock.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "MMLibTesting.h"

namespace mmlib {
namespace testing {
/// GoogleMock matchers of a Message (MMLibTestingMatchers.h).
namespace matchers {

/// @brief Matches a Message whose level matches.
/// @param matcher a value or a matcher of `int`
/// @return the matcher; a failure names the field `level` and its value
template <typename M>
::testing::Matcher<const Message&> Level(M&& matcher) {
  return ::testing::Field("level", &Message::level,
                          ::testing::SafeMatcherCast<const int&>(std::forward<M>(matcher)));
}

/// @brief Matches a Message whose tracking id (-123456 for none) matches.
/// @param matcher a value or a matcher of `long long`
/// @return the matcher; a failure names the field `trackingId` and its value
template <typename M>
::testing::Matcher<const Message&> TrackingId(M&& matcher) {
  return ::testing::Field("trackingId", &Message::trackingId,
                          ::testing::SafeMatcherCast<const long long&>(std::forward<M>(matcher)));
}

/// @brief Matches a Message whose format, as handed on ("%I64d" already
/// rewritten), matches.
/// @param matcher a value or a matcher of `std::string`
/// @return the matcher; a failure names the field `format` and its value
template <typename M>
::testing::Matcher<const Message&> Format(M&& matcher) {
  return ::testing::Field("format", &Message::format,
                          ::testing::SafeMatcherCast<const std::string&>(std::forward<M>(matcher)));
}

/// @brief Matches a Message whose text, the format applied to its arguments,
/// matches.
/// @param matcher a value or a matcher of `std::string`
/// @return the matcher; a failure names the field `text` and its value
template <typename M>
::testing::Matcher<const Message&> Text(M&& matcher) {
  return ::testing::Field("text", &Message::text,
                          ::testing::SafeMatcherCast<const std::string&>(std::forward<M>(matcher)));
}

/// @brief Matches a Message whose channel, the MMDebug that handed it on,
/// matches.
/// @param matcher a value or a matcher of `const EvDebug*`
/// @return the matcher; a failure names the field `channel` and its value
template <typename M>
::testing::Matcher<const Message&> Channel(M&& matcher) {
  return ::testing::Field(
      "channel", &Message::channel,
      ::testing::SafeMatcherCast<const EvDebug* const&>(std::forward<M>(matcher)));
}

namespace detail {

inline std::string quoted(const std::string& text) {
  std::ostringstream os;
  mmlib::testing::detail::printQuoted(os, text);
  return os.str();
}

// A prefix that is there (not a null pointer) and whose text matches.
class PrefixMatcher : public ::testing::MatcherInterface<const Message&> {
 public:
  explicit PrefixMatcher(::testing::Matcher<const std::string&> text) : text_(std::move(text)) {}

  bool MatchAndExplain(const Message& m, ::testing::MatchResultListener* listener) const override {
    if (!m.hasPrefix) {
      *listener << "whose prefix is null";
      return false;
    }
    *listener << "whose prefix is " << quoted(m.prefix);
    ::testing::StringMatchResultListener inner;
    const bool matched = text_.MatchAndExplain(m.prefix, &inner);
    if (!inner.str().empty()) *listener << ", " << inner.str();
    return matched;
  }
  void DescribeTo(std::ostream* os) const override {
    *os << "has a prefix that ";
    text_.DescribeTo(os);
  }
  void DescribeNegationTo(std::ostream* os) const override {
    *os << "has a null prefix, or one that ";
    text_.DescribeNegationTo(os);
  }

 private:
  ::testing::Matcher<const std::string&> text_;
};

class NullPrefixMatcher : public ::testing::MatcherInterface<const Message&> {
 public:
  bool MatchAndExplain(const Message& m, ::testing::MatchResultListener* listener) const override {
    if (m.hasPrefix) *listener << "whose prefix is " << quoted(m.prefix);
    return !m.hasPrefix;
  }
  void DescribeTo(std::ostream* os) const override { *os << "has a null prefix"; }
  void DescribeNegationTo(std::ostream* os) const override { *os << "has a prefix"; }
};

}  // namespace detail

/// @brief Matches a Message with a prefix whose text matches.
///
/// The prefix must be there: a message handed on with a null prefix
/// (MMDebug::mmdebug(), MMDebug::mmerror()) matches no Prefix(), not even
/// `Prefix("")`, which matches an empty prefix.
/// @param matcher a value or a matcher of `std::string`
/// @return the matcher; a failure says "whose prefix is "[LIB]"", or "whose
///         prefix is null"
template <typename M>
::testing::Matcher<const Message&> Prefix(M&& matcher) {
  return ::testing::MakeMatcher(new detail::PrefixMatcher(
      ::testing::SafeMatcherCast<const std::string&>(std::forward<M>(matcher))));
}

/// @brief Matches a Message handed on with no prefix at all (a null pointer).
/// @return the matcher; a failure shows the prefix that is there
inline ::testing::Matcher<const Message&> NullPrefix() {
  return ::testing::MakeMatcher(new detail::NullPrefixMatcher);
}

/// @brief Matches a Message that every one of the matchers given matches.
/// @param matchers field matchers (Level(), Prefix(), Text()...) or any
///        matchers of a Message
/// @return the matcher; a failure explains the first that fails
template <typename... M>
::testing::Matcher<const Message&> IsMessage(M&&... matchers) {
  return ::testing::AllOf(std::forward<M>(matchers)...);
}

}  // namespace matchers
}  // namespace testing
}  // namespace mmlib

#endif  // MMLIB_MMLIBTESTINGMATCHERS_H
