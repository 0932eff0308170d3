// The reader and the checker finish every format in a number of steps bounded by its length, with
// every finding inside it. SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMLibFormatDialect.h"
#include "format_generator.h"

namespace {

using namespace mmlib::format_internal;

// A few arguments of any kind, so that every finding of a call is reached.
std::vector<Argument> someArguments(std::size_t seed) {
  static const Argument kKinds[] = {
      {ArgumentKind::kInteger, 4, "int"},         {ArgumentKind::kInteger, 8, "long long"},
      {ArgumentKind::kDouble, 8, "double"},       {ArgumentKind::kCharPointer, 8, "const char*"},
      {ArgumentKind::kString, 32, "std::string"}, {ArgumentKind::kObjectPointer, 8, "void*"},
  };
  std::vector<Argument> out(seed % 7);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = kKinds[(seed / 7 + i) % 6];
  return out;
}

// Reads `format` with a limit on the steps: each conversion holds at least
// one character, and each yields at most its own problem and one finding per
// argument it takes (three at most in two characters or more); the tail adds
// a skipped number, an unused argument and a NUL. Returns what went wrong.
std::string boundBroken(const std::string& format, std::size_t seed) {
  const std::size_t length = format.size();
  ConversionReader reader(format.data(), length);
  Conversion c{};
  std::size_t conversions = 0;
  std::size_t end = 0;
  while (reader.next(c)) {
    if (++conversions > length) return "the reader yields more conversions than characters";
    if (c.offset < end) return "a conversion before the end of the one before";
    if (c.length == 0 || c.offset + c.length > length) return "a conversion outside the format";
    end = c.offset + c.length;
    // As the C library sees it: the caller's text, but "%I64d" as "%lld".
    char seen[64];
    seenText(format.data(), length, c, seen, sizeof seen);
    const std::string written = format.substr(c.offset, c.length);
    if ((written == "%I64d" ? std::string("%lld") : written).compare(0, sizeof seen - 1, seen) !=
        0) {
      return "a conversion seen as '" + std::string(seen) + "', written '" + written + "'";
    }
  }
  const std::vector<Argument> arguments = someArguments(seed);
  Checker checker(format.data(), length, arguments.data(), arguments.size());
  Finding f{};
  std::size_t findings = 0;
  while (checker.next(f)) {
    if (++findings > 2 * length + 3) return "the checker yields more than 2n + 3 findings";
    if (f.offset + f.length > length) return "a finding outside the format";
    char message[256];
    if (writeMessage(format.data(), length, f, message, sizeof message) >= sizeof message) {
      return "a message past its buffer";
    }
  }
  return "";
}

std::string shown(const std::string& format) {
  std::string out;
  for (char c : format) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out;
}

const std::size_t kCount = mmlib_test::formatCount("MMLIB_READER_BOUND_FORMATS", 100000);

TEST(FormatDialectReaderBound, RandomTexts) {
  mmlib_test::FormatGenerator generator(7);
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string format = generator.randomText(24);
    const std::string broken = boundBroken(format, i);
    ASSERT_EQ(broken, "") << "\"" << shown(format) << "\"";
  }
}

TEST(FormatDialectReaderBound, GrammarFormats) {
  mmlib_test::FormatGenerator generator(8);
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string format = generator.grammarFormat(8);
    const std::string broken = boundBroken(format, i);
    ASSERT_EQ(broken, "") << "\"" << shown(format) << "\"";
  }
}

// The forms that a slip in the reader would loop on or overrun: a Windows
// form that is none, text after "%%I64d", a format that ends in each part of
// a conversion.
TEST(FormatDialectReaderBound, NamedFormats) {
  const char* const formats[] = {
      "%I6d", "%I6",  "%I",          "%%I64d%%I64d%d",          "%%I64", "%1$",    "%*1$",
      "%.*",  "%I64", "100%%I64d%s", "%99999999999999999999$d", "%0$d",  "%-#0'I", "%5%%I64d"};
  for (const char* format : formats) {
    EXPECT_EQ(boundBroken(format, 3), "") << format;
    EXPECT_EQ(boundBroken(format, 6), "") << format;
  }
}

}  // namespace
