// The dialect against glibc's own reading of formats (parse_printf_format()): no format the dialect
// accepts may read otherwise. SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#if defined(__has_include)
#if __has_include(<printf.h>) && defined(__GLIBC__)
#define MMLIB_TEST_HAS_PARSE_PRINTF_FORMAT 1
#endif
#endif

#ifdef MMLIB_TEST_HAS_PARSE_PRINTF_FORMAT
#include <printf.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MMLibFormatDialect.h"
#include "format_generator.h"
#include "logging/internal/format_routines.h"

namespace {

using namespace mmlib::format_internal;

// What one argument is, in the terms both readings share.
enum class Class { kInt32, kInt64, kDouble, kLongDouble, kText, kWideText, kPointer, kWritten };

const char* nameOf(Class c) {
  static const char* const kNames[] = {"int32", "int64",    "double", "long double",
                                       "char*", "wchar_t*", "void*",  "int*"};
  return kNames[static_cast<int>(c)];
}

Class classOf(Need need) {
  switch (need) {
    case Need::kInteger32:
      return Class::kInt32;
    case Need::kInteger64:
      return Class::kInt64;
    case Need::kDouble:
      return Class::kDouble;
    case Need::kLongDouble:
      return Class::kLongDouble;
    case Need::kCharPointer:
      return Class::kText;
    case Need::kWideCharPointer:
      return Class::kWideText;
    case Need::kObjectPointer:
      return Class::kPointer;
    case Need::kWritten:
      return Class::kWritten;
  }
  return Class::kWritten;
}

Class classOf(int type) {
  if ((type & PA_FLAG_PTR) != 0) return Class::kWritten;
  switch (type & ~PA_FLAG_MASK) {
    case PA_INT:
      return (type & (PA_FLAG_LONG | PA_FLAG_LONG_LONG)) != 0 ? Class::kInt64 : Class::kInt32;
    case PA_CHAR:
    case PA_WCHAR:
      return Class::kInt32;
    case PA_STRING:
      return Class::kText;
    case PA_WSTRING:
      return Class::kWideText;
    case PA_POINTER:
      return Class::kPointer;
    default:  // PA_FLOAT, PA_DOUBLE
      return (type & PA_FLAG_LONG_DOUBLE) != 0 ? Class::kLongDouble : Class::kDouble;
  }
}

Argument argumentFor(Need need) {
  switch (need) {
    case Need::kInteger32:
      return {ArgumentKind::kInteger, 4, "int"};
    case Need::kInteger64:
      return {ArgumentKind::kInteger, 8, "long long"};
    case Need::kDouble:
      return {ArgumentKind::kDouble, 8, "double"};
    case Need::kLongDouble:
      return {ArgumentKind::kLongDouble, 16, "long double"};
    case Need::kCharPointer:
      return {ArgumentKind::kCharPointer, 8, "const char*"};
    case Need::kWideCharPointer:
      return {ArgumentKind::kWideCharPointer, 8, "const wchar_t*"};
    default:
      return {ArgumentKind::kObjectPointer, 8, "void*"};
  }
}

// One argument as the dialect reads it, with the conversion it belongs to.
struct Read {
  bool set = false;
  Need need = Need::kInteger32;
  Role role = Role::kValue;
  char specifier = '\0';
  LengthModifier length = LengthModifier::kNone;
};

// The arguments the dialect reads a format to take, in their order.
std::vector<Read> readByTheDialect(const std::string& format) {
  ConversionReader reader(format.data(), format.size());
  Conversion c{};
  std::vector<Read> out;
  std::size_t sequential = 0;
  while (reader.next(c)) {
    for (std::size_t i = 0; i < c.slotCount; ++i) {
      const std::size_t position = c.slots[i].number != 0 ? c.slots[i].number : ++sequential;
      if (out.size() < position) out.resize(position);
      out[position - 1] = {true, c.slots[i].need, c.slots[i].role, c.specifier, c.lengthModifier};
    }
  }
  return out;
}

// glibc reads "%qd" and "%Ld" as an int and "%ls" as a narrow text in
// parse_printf_format() (its printf itself reads them right): what it means.
Class meantByGlibc(Class glibc, const Read& read) {
  if (read.role != Role::kValue) return glibc;
  const bool integer = familyOf(read.specifier) == Family::kInteger;
  if (integer && glibc == Class::kInt32 &&
      (read.length == LengthModifier::kQ || read.length == LengthModifier::kBigL)) {
    return Class::kInt64;
  }
  if (read.specifier == 's' && read.length == LengthModifier::kL && glibc == Class::kText) {
    return Class::kWideText;
  }
  return glibc;
}

std::string shown(const std::string& format) {
  std::string out;
  for (char c : format) {
    if (c == '\0') {
      out += "\\0";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

struct Tally {
  std::size_t accepted = 0;
  std::size_t refused = 0;
  std::vector<std::string> differences;
};

// The format as the channel hands it on; how glibc reads that; how the
// dialect reads the caller's text. A difference on an accepted format is
// recorded.
void compare(const std::string& format, Tally& tally) {
  const std::vector<Read> read = readByTheDialect(format);
  std::vector<Argument> arguments;
  for (const Read& r : read) arguments.push_back(argumentFor(r.need));
  const Finding error =
      firstError(format.data(), format.size(), arguments.data(), arguments.size());
  if (error.problem != Problem::kNone) {
    ++tally.refused;
    return;
  }
  ++tally.accepted;
  const std::unique_ptr<char[]> handed(mmlib::logging_internal::fixI64d(format.c_str()));
  std::vector<int> types(read.size() + 8);
  const std::size_t count = parse_printf_format(handed.get(), types.size(), types.data());
  std::ostringstream why;
  if (count != read.size()) {
    why << "glibc reads " << count << " arguments, the dialect " << read.size();
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      const Class dialect = classOf(read[i].need);
      const Class glibc = meantByGlibc(classOf(types[i]), read[i]);
      if (!read[i].set || dialect != glibc) {
        why << "argument " << i + 1 << ": glibc reads " << nameOf(glibc) << ", the dialect "
            << (read[i].set ? nameOf(dialect) : "none");
        break;
      }
    }
  }
  if (!why.str().empty() && tally.differences.size() < 20) {
    tally.differences.push_back("\"" + shown(format) + "\": " + why.str());
  }
}

void expectNoDifference(const Tally& tally, const char* kind) {
  std::string all;
  for (const std::string& d : tally.differences) all += "\n  " + d;
  EXPECT_TRUE(tally.differences.empty())
      << kind << " formats the dialect accepts and glibc reads otherwise:" << all;
  // Both kinds reach both verdicts, or the comparison proves little.
  EXPECT_GT(tally.accepted, 0u) << kind;
  EXPECT_GT(tally.refused, 0u) << kind;
  std::cout << kind << ": " << tally.accepted << " accepted, " << tally.refused << " refused\n";
}

// MMLIB_DIFFERENTIAL_FORMATS sets how many of each kind (e.g. 10000000 by
// hand); the default runs in seconds.
const std::size_t kCount = mmlib_test::formatCount("MMLIB_DIFFERENTIAL_FORMATS", 200000);

TEST(FormatDialectAgainstGlibc, RandomTexts) {
  mmlib_test::FormatGenerator generator(20261219);
  Tally tally;
  for (std::size_t i = 0; i < kCount; ++i) compare(generator.randomText(12), tally);
  expectNoDifference(tally, "random");
}

TEST(FormatDialectAgainstGlibc, GrammarFormats) {
  mmlib_test::FormatGenerator generator(1219);
  Tally tally;
  for (std::size_t i = 0; i < kCount; ++i) compare(generator.grammarFormat(5), tally);
  expectNoDifference(tally, "grammar");
}

// The comparison itself sees a difference: a reading that takes "%ld" for
// an int is caught.
TEST(FormatDialectAgainstGlibc, SeesADifference) {
  int types[4] = {};
  ASSERT_EQ(parse_printf_format("%ld %s", 4, types), 2u);
  EXPECT_EQ(classOf(types[0]), Class::kInt64);
  EXPECT_NE(classOf(types[0]), classOf(Need::kInteger32));
  EXPECT_EQ(classOf(types[1]), Class::kText);
}

}  // namespace

#endif  // MMLIB_TEST_HAS_PARSE_PRINTF_FORMAT
