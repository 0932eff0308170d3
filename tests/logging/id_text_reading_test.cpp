// id_text_reading_test.cpp: the identifier column is empty exactly when its text reads as -1.
// SPDX-License-Identifier: MIT
//
// The texts try every byte in each place of "␣-1" that the reading turns on, so
// each end of each character class and its neighbours are in the table without
// being named; the expected column comes from the C library itself.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "channel_test.h"

namespace {

// The texts the channel must read as the C library does: each single byte in
// front of a sign (white space), in place of the sign, in place of the digit,
// after the leading zeros and after the digit; then the texts around the
// value itself.
std::vector<std::string> idTexts() {
  std::vector<std::string> texts;
  for (int byte = 1; byte < 256; ++byte) {
    const std::string c(1, static_cast<char>(byte));
    texts.push_back(c + "-1");  // white space before the sign
    texts.push_back(c + "1");   // the sign
    texts.push_back("-" + c);   // the digit
    texts.push_back("-0" + c);  // after a leading zero
    texts.push_back("-1" + c);  // the end of the digits
    texts.push_back(" " + c + "-1");
  }
  const char* const values[] = {"",
                                "-",
                                "1",
                                "11",
                                "-11",
                                "-10",
                                "-19",
                                "-2",
                                "-3",
                                "-4",
                                "-5",
                                "-6",
                                "-7",
                                "-8",
                                "-9",
                                "-01",
                                "-00",
                                "--1",
                                "+-1",
                                "-+1",
                                "- 1",
                                "+1",
                                "0",
                                "-0",
                                "-1",
                                "-12",
                                "-1-1",
                                "-1 1",
                                "\t\n\v\f\r -1",
                                "4294967295",
                                "9223372036854775807",
                                "18446744073709551615",
                                "-9223372036854775809",
                                "-4294967297",
                                "-18446744073709551617"};
  // "-4294967297" is -1 once cut to 32 bits and "-18446744073709551617" once
  // wrapped in 64: neither reads as -1.
  for (const char* value : values) texts.emplace_back(value);
  texts.push_back(std::string(600, ' ') + "-1");
  texts.push_back("-" + std::string(600, '0') + "1");
  texts.push_back("-1" + std::string(600, '0'));
  texts.push_back("-1" + std::string(600, 'x'));
  texts.push_back(std::string(600, '9'));
  return texts;
}

// What the C library makes of the text, in the "C" locale this program runs
// in. strtoll rather than atol: atol's result on a value beyond the range of
// long is undefined, where strtoll saturates, as the channel's rule says (a
// saturated value is never -1).
bool cLibraryReadsMinusOne(const std::string& text) {
  errno = 0;
  return std::strtoll(text.c_str(), nullptr, 10) == -1;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char byte : text.substr(0, 40)) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return text.size() > 40 ? out + "... (" + std::to_string(text.size()) + " bytes)" : out;
}

TEST_F(ChannelTest, TheIdColumnIsEmptyExactlyWhenTheCLibraryReadsMinusOne) {
  ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  const std::vector<std::string> texts = idTexts();
  std::size_t emptyColumns = 0;
  for (const std::string& text : texts) {
    MMDebug fresh;  // both widths 2
    recorder.clear();
    fresh.DebugMM(1, 0, "T", text.c_str(), "m");
    const std::vector<mmlib::testing::Message> messages = recorder.messages();
    ASSERT_EQ(messages.size(), 1u) << escaped(text);

    const bool empty = cLibraryReadsMinusOne(text);
    emptyColumns += empty ? 1 : 0;
    const std::string column = empty ? std::string() : text;
    const std::string filled = column + std::string(column.size() < 2 ? 2 - column.size() : 0, ' ');
    EXPECT_EQ(messages[0].prefix, (" T [" + filled + "] ").substr(0, 511))
        << "id text \"" << escaped(text) << "\" reads as " << (empty ? "" : "not ") << "-1";
  }
  // The table holds both outcomes, in numbers that show it reached its rows.
  EXPECT_GT(emptyColumns, 10u);
  EXPECT_GT(texts.size() - emptyColumns, 1000u);
}

}  // namespace
