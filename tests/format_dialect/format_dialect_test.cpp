// format_dialect_test.cpp: the format dialect (MMLibFormatDialect.h) against tables of cases.
// SPDX-License-Identifier: MIT
//
// The channel's rewrite as the library itself does it, printf's syntax as glibc
// reads it, and the findings of calls with their positions, fixes and messages.
// The static_asserts at the end show that the same code runs at compile time.
// Built as C++14, the dialect's least standard.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../support/short_texts.h"
#include "MMLibFormatDialect.h"
#include "format_generator.h"
#include "logging/internal/format_routines.h"

namespace {

using mmlib::logging_internal::fixI64d;

using namespace mmlib::format_internal;

// The format as the C library sees it, read through the cursor.
std::string seenThroughCursor(const std::string& format) {
  RewrittenCursor cursor(format.data(), format.size());
  std::string out;
  while (!cursor.atEnd()) {
    out += cursor.peek();
    cursor.advance();
  }
  return out;
}

std::string rewrittenByTheLibrary(const std::string& format) {
  const std::unique_ptr<char[]> copy(fixI64d(format.c_str()));
  return copy.get();
}

TEST(FormatDialectRewrite, ReadsEveryShortTextAsTheLibraryRewritesIt) {
  // Every text of up to 7 characters over the pattern's characters and one
  // other: matches at the start, the end, adjacent, after "%%", near misses.
  mmlib_test::forEachShortText("%I64dx", 7, [](const std::string& text) {
    EXPECT_EQ(seenThroughCursor(text), rewrittenByTheLibrary(text)) << "format: " << text;
    return !::testing::Test::HasFailure();
  });
}

TEST(FormatDialectRewrite, NamedCases) {
  struct Case {
    const char* format;
    const char* seen;
  } const cases[] = {
      {"", ""},
      {"%I64d", "%lld"},
      {"moved %I64d of %I64d bytes", "moved %lld of %lld bytes"},
      {"%I64d%I64d", "%lld%lld"},
      {"100%%I64d", "100%%lld"},
      {"I64d %I64", "I64d %I64"},
      {"%I64u %I64x %I64i %I32d %i64d", "%I64u %I64x %I64i %I32d %i64d"},
      {"%-I64d", "%-I64d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seenThroughCursor(c.format), c.seen) << c.format;
    EXPECT_EQ(rewrittenByTheLibrary(c.format), c.seen) << c.format;
  }
}

TEST(FormatDialectRewrite, KeepsItsPlaceInBothTexts) {
  const std::string format = "a%I64db";
  RewrittenCursor cursor(format.data(), format.size());
  std::vector<std::size_t> offsets;
  std::vector<std::size_t> seenOffsets;
  while (!cursor.atEnd()) {
    offsets.push_back(cursor.offset());
    seenOffsets.push_back(cursor.seenOffset());
    cursor.advance();
  }
  // "a%lldb": the three characters of "lld" stand at the 'I'.
  EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 2, 2, 2, 6}));
  EXPECT_EQ(seenOffsets, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(cursor.offset(), 7u);
  EXPECT_EQ(cursor.seenOffset(), 6u);
}

TEST(FormatDialectRewrite, StopsAtTheFirstNul) {
  const char format[] = "%d\0%s";
  EXPECT_EQ(seenThroughCursor(std::string(format, sizeof format - 1)), "%d");
}

const char* needName(Need need) {
  switch (need) {
    case Need::kInteger32:
      return "i32";
    case Need::kInteger64:
      return "i64";
    case Need::kDouble:
      return "dbl";
    case Need::kLongDouble:
      return "ldbl";
    case Need::kCharPointer:
      return "str";
    case Need::kWideCharPointer:
      return "wstr";
    case Need::kObjectPointer:
      return "ptr";
    case Need::kWritten:
      return "out";
  }
  return "?";
}

// A problem by its rule name in the list ("wrong-type"); "ok" for none.
const char* problemName(Problem problem) {
  return problem == Problem::kNone ? "ok" : ruleOf(problem).rule;
}

// Each conversion as "@offset+length seen slots problem [fix]", e.g.
// "@0+5 %lld W:i32,V:i64 ok".
std::string conversionsOf(const std::string& format) {
  ConversionReader reader(format.data(), format.size());
  Conversion c{};
  std::string out;
  while (reader.next(c)) {
    char seen[64];
    seenText(format.data(), format.size(), c, seen, sizeof seen);
    if (!out.empty()) out += " | ";
    out += "@" + std::to_string(c.offset) + "+" + std::to_string(c.length) + " " + seen + " ";
    for (std::size_t i = 0; i < c.slotCount; ++i) {
      if (i > 0) out += ",";
      const Role role = c.slots[i].role;
      out += role == Role::kWidth ? "W:" : role == Role::kPrecision ? "P:" : "V:";
      out += needName(c.slots[i].need);
      if (c.slots[i].number != 0) out += "#" + std::to_string(c.slots[i].number);
    }
    if (c.slotCount == 0) out += "-";
    out += std::string(" ") + problemName(c.problem);
    if (c.fixLength > 0) out += std::string(c.fixCertain ? " =" : " ~") + c.fix;
  }
  return out;
}

TEST(FormatDialectSyntax, ReadsConversionsAsGlibcDoes) {
  struct Case {
    const char* format;
    const char* conversions;
  } const cases[] = {
      // Flags, width, precision; '*' and '.*' take an int each, before the value.
      {"%-+ #0'8.3d", "@0+11 %-+ #0'8.3d V:i32 ok"},
      {"%*d", "@0+3 %*d W:i32,V:i32 ok"},
      {"%.*s", "@0+4 %.*s P:i32,V:str ok"},
      {"%-*.*f", "@0+6 %-*.*f W:i32,P:i32,V:dbl ok"},
      {"%.d %.0x", "@0+3 %.d V:i32 ok | @4+4 %.0x V:i32 ok"},
      // Length modifiers: hh, h and none read an int; l ll q j z Z t 64 bits.
      {"%hhd %hu %o", "@0+4 %hhd V:i32 ok | @5+3 %hu V:i32 ok | @9+2 %o V:i32 ok"},
      {"%ld %lli %qu %jx %zX %Zu %td",
       "@0+3 %ld V:i64 ok | @4+4 %lli V:i64 ok | @9+3 %qu V:i64 ok | @13+3 %jx V:i64 ok | "
       "@17+3 %zX V:i64 ok | @21+3 %Zu V:i64 ok | @25+3 %td V:i64 ok"},
      // Floating point, any case: double, with L long double; l changes nothing.
      {"%f %F %e %E %g %G %a %A",
       "@0+2 %f V:dbl ok | @3+2 %F V:dbl ok | @6+2 %e V:dbl ok | @9+2 %E V:dbl ok | "
       "@12+2 %g V:dbl ok | @15+2 %G V:dbl ok | @18+2 %a V:dbl ok | @21+2 %A V:dbl ok"},
      {"%lf %Lg", "@0+3 %lf V:dbl ok | @4+3 %Lg V:ldbl ok"},
      // glibc reads ll and q as L here, and L as ll for integers: the standard
      // spelling is certain.
      {"%llf %qe %Ld",
       "@0+4 %llf V:ldbl length-does-not-apply =%Lf | @5+3 %qe V:ldbl length-does-not-apply =%Le | "
       "@9+3 %Ld V:i64 length-does-not-apply =%lld"},
      {"%hf %zg",
       "@0+3 %hf V:dbl length-does-not-apply =%f | @4+3 %zg V:dbl length-does-not-apply =%g"},
      {"%c %lc %s %ls %p",
       "@0+2 %c V:i32 ok | @3+3 %lc V:i32 ok | @7+2 %s V:str ok | "
       "@10+3 %ls V:wstr ok | @14+2 %p V:ptr ok"},
      {"%C %S", "@0+2 %C V:i32 ok | @3+2 %S V:wstr ok"},
      {"%hs %llc %lp",
       "@0+3 %hs V:str length-does-not-apply ~%s | @4+4 %llc V:i32 length-does-not-apply ~%c | "
       "@9+3 %lp V:ptr length-does-not-apply =%p"},
      // No argument: "%%" and glibc's "%m".
      {"100%% %m", "@3+2 %% - ok | @6+2 %m - ok"},
      {"%5%", "@0+3 %5% - percent-with-options ~%%"},
      // Errors of their own.
      {"%n %hhn", "@0+2 %n V:out writes-memory | @3+4 %hhn V:out writes-memory"},
      {"%y %k", "@0+2 %y - unknown-conversion | @3+2 %k - unknown-conversion"},
      {"at the end %", "@11+1 % - incomplete"},
      {"%-5", "@0+3 %-5 - incomplete"},
      {"%1$d %*2$d", "@0+4 %1$d V:i32#1 ok | @5+5 %*2$d W:i32#2,V:i32 ok"},
      {"%3$*1$.*2$ld", "@0+12 %3$*1$.*2$ld W:i32#1,P:i32#2,V:i64#3 ok"},
      // The rewrite first: "%I64d" reads as "%lld", "%%I64d" as "%%lld".
      {"%I64d", "@0+5 %lld V:i64 ok"},
      {"%%I64d", "@0+2 %% - rewritten-after-percent"},
      {"100%%I64d %s %I64d",
       "@3+2 %% - rewritten-after-percent | @10+2 %s V:str ok | @13+5 %lld V:i64 ok"},
      {"%I64d%I64d", "@0+5 %lld V:i64 ok | @5+5 %lld V:i64 ok"},
      {"%5I64d", "@0+6 %5I64d V:i64 windows-form =%5lld"},
      // Every other 'I' form stays, read with the width the author meant;
      // I64 and I32 have a certain standard spelling, a bare I may be
      // glibc's locale-digits flag on purpose.
      {"%I64u %I64x %I64X %I64o %I64i",
       "@0+5 %I64u V:i64 windows-form =%llu | @6+5 %I64x V:i64 windows-form =%llx | "
       "@12+5 %I64X V:i64 windows-form =%llX | @18+5 %I64o V:i64 windows-form =%llo | "
       "@24+5 %I64i V:i64 windows-form =%lli"},
      {"%I32d %I32u %Id %Iu",
       "@0+5 %I32d V:i32 windows-form =%d | @6+5 %I32u V:i32 windows-form =%u | "
       "@12+3 %Id V:i64 windows-form ~%zd | @16+3 %Iu V:i64 windows-form ~%zu"},
      {"%-10I64u %08I64x %*I64d",
       "@0+8 %-10I64u V:i64 windows-form =%-10llu | @9+7 %08I64x V:i64 windows-form =%08llx | "
       "@17+6 %*I64d W:i32,V:i64 windows-form =%*lld"},
      // An 'I' that no Windows length explains: on an integer conversion
      // still an error; on another, glibc's locale-digits flag (a warning).
      {"%I64s %I5d %I6d",
       "@0+5 %I64s V:str locale-digits-flag ~%64s | @6+4 %I5d V:i32 windows-form | "
       "@11+4 %I6d V:i32 windows-form"},
      {"%If %Is %Ip %'Ie",
       "@0+3 %If V:dbl locale-digits-flag ~%f | @4+3 %Is V:str locale-digits-flag ~%s | "
       "@8+3 %Ip V:ptr locale-digits-flag ~%p | @12+4 %'Ie V:dbl locale-digits-flag ~%'e"},
      // %b and %B: glibc's binary integers, of the length's size.
      {"%b %#B %lb", "@0+2 %b V:i32 ok | @3+3 %#B V:i32 ok | @7+3 %lb V:i64 ok"},
      // An unknown conversion consumes its '*' arguments, as glibc does.
      {"%*k%s", "@0+3 %*k W:i32 unknown-conversion | @3+2 %s V:str ok"},
      {"%I64", "@0+4 %I64 - incomplete"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(conversionsOf(c.format), c.conversions) << "format: " << c.format;
  }
}

// Arguments by letter: i int, u unsigned, l long long, z size_t, d double,
// D long double, s const char*, a char array, U unsigned char*, w wchar_t*,
// p void*, n nullptr, e enum class, S std::string, P smart pointer, K other
// class, f function pointer, c char (promoted: size 1).
Argument argumentOf(char letter) {
  switch (letter) {
    case 'i':
      return {ArgumentKind::kInteger, 4, "int"};
    case 'u':
      return {ArgumentKind::kInteger, 4, "unsigned int"};
    case 'l':
      return {ArgumentKind::kInteger, 8, "long long"};
    case 'z':
      return {ArgumentKind::kInteger, 8, "size_t"};
    case 'c':
      return {ArgumentKind::kInteger, 1, "char"};
    case 'd':
      return {ArgumentKind::kDouble, 8, "double"};
    case 'D':
      return {ArgumentKind::kLongDouble, 16, "long double"};
    case 's':
      return {ArgumentKind::kCharPointer, 8, "const char*"};
    case 'a':
      return {ArgumentKind::kCharPointer, 8, "char[8]"};
    case 'U':
      return {ArgumentKind::kCharPointer, 8, "unsigned char*"};
    case 'w':
      return {ArgumentKind::kWideCharPointer, 8, "const wchar_t*"};
    case 'p':
      return {ArgumentKind::kObjectPointer, 8, "void*"};
    case 'n':
      return {ArgumentKind::kNullPointer, 8, "std::nullptr_t"};
    case 'e':
      return {ArgumentKind::kScopedEnum, 4, "Mode"};
    case 'S':
      return {ArgumentKind::kString, 32, "std::string"};
    case 'P':
      return {ArgumentKind::kSmartPointer, 8, "std::unique_ptr<Drive>"};
    case 'K':
      return {ArgumentKind::kClass, 16, "Slot"};
    default:
      return {ArgumentKind::kOther, 8, "void (*)()"};
  }
}

struct Call {
  std::string format;
  std::vector<Argument> arguments;
};

Call callOf(const char* format, const char* letters) {
  Call call{format, {}};
  for (const char* l = letters; *l != '\0'; ++l) call.arguments.push_back(argumentOf(*l));
  return call;
}

// Each finding as "E2@0+5 wrong-type" (severity, argument, offset+length, problem).
std::string findingsOf(const Call& call) {
  Checker checker(call.format.data(), call.format.size(), call.arguments.data(),
                  call.arguments.size());
  Finding f{};
  std::string out;
  while (checker.next(f)) {
    if (!out.empty()) out += " | ";
    out += f.severity == Severity::kError ? "E" : "W";
    out += std::to_string(f.argument) + "@" + std::to_string(f.offset) + "+" +
           std::to_string(f.length) + " " + problemName(f.problem);
    if (f.fixLength > 0) out += std::string(f.fixCertain ? " =" : " ~") + f.fix;
  }
  return out;
}

TEST(FormatDialectCheck, ReportsEveryFindingOfACall) {
  struct Case {
    const char* format;
    const char* arguments;
    const char* findings;
  } const cases[] = {
      // Integers: the size that the length names, whatever the signedness;
      // narrower ones promoted to int.
      {"%d %u %x", "iui", ""},
      {"%d %c %hhd", "ccc", ""},
      {"%lld %llu %zu %ld %I64d", "llzzl", ""},
      {"%d", "l", "E1@0+2 wrong-type"},
      {"%lld", "i", "E1@0+4 wrong-type"},
      {"%I64d", "i", "E1@0+5 wrong-type"},
      {"%zu %c", "il", "E1@0+3 wrong-type | E2@4+2 wrong-type"},
      // Floating point, pointers and texts.
      {"%f %e %Lg", "ddD", ""},
      {"%f %Lf", "Dd", "E1@0+2 wrong-type | E2@3+3 wrong-type"},
      {"%s %s %s", "saU", ""},
      {"%s", "p", "E1@0+2 wrong-type"},
      {"%s", "n", "E1@0+2 wrong-type"},
      {"%ls", "s", "E1@0+3 wrong-type"},
      {"%p %p %p %p", "psnw", ""},
      {"%p", "f", "E1@0+2 wrong-type"},
      {"%p", "l", "E1@0+2 wrong-type"},
      // '*' takes an int before the value.
      {"%*.*s", "iis", ""},
      {"%*d", "li", "E1@0+3 wrong-type"},
      // Class objects, never right, and scoped enumerations.
      {"%s", "S", "E1@0+2 class-argument"},
      {"%p", "P", "E1@0+2 class-argument"},
      {"%d", "K", "E1@0+2 class-argument"},
      {"%d", "e", "E1@0+2 wrong-type"},
      // Missing arguments: the first one only; extra ones: a warning.
      {"%d %s %d", "i", "E2@3+2 missing-argument"},
      {"%d", "iis", "W2@2+0 extra-arguments"},
      {"no conversion", "i", "W1@13+0 extra-arguments"},
      // The conversion's own error, then its argument against what was meant.
      {"%I64u", "l", "E0@0+5 windows-form =%llu"},
      {"%I64u", "i", "E0@0+5 windows-form =%llu | E1@0+5 wrong-type"},
      {"%Id", "z", "E0@0+3 windows-form ~%zd"},
      {"%n", "p", "E0@0+2 writes-memory"},
      {"%y %d", "i", "E0@0+2 unknown-conversion"},
      {"%hf", "d", "E0@0+3 length-does-not-apply =%f"},
      // Numbered arguments: each conversion and '*' against the argument of
      // its number; mixed with unnumbered ones, or with a number skipped,
      // refused (and nothing more checked).
      {"%2$s %1$d", "is", ""},
      {"%3$d %2$d %1$d", "iii", ""},
      {"%1$d %1$d", "i", ""},
      {"%2$s %1$d", "si", "E2@0+4 wrong-type | E1@5+4 wrong-type"},
      {"%1$*2$d", "ii", ""},
      {"%1$*2$d", "il", "E2@0+7 wrong-type"},
      {"%1$d %3$d", "iii", "E2@9+0 misnumbered"},
      {"%2$d", "ii", "E1@4+0 misnumbered"},
      {"%1$d %2$d", "i", "E2@5+4 missing-argument"},
      {"%1$d", "ii", "W2@4+0 extra-arguments"},
      {"%1$d %s", "ii", "E0@5+2 misnumbered"},
      {"%s %1$d", "si", "E0@3+4 misnumbered"},
      {"%1$*d", "ii", "E0@0+5 misnumbered"},
      {"%0$d", "i", "E0@0+4 misnumbered"},
      {"%1$d %% %m", "i", ""},
      {"%1$d %2$m", "ii", "E0@5+4 misnumbered | W2@9+0 extra-arguments"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findingsOf(callOf(c.format, c.arguments)), c.findings)
        << "format: " << c.format << " arguments: " << c.arguments;
  }
}

TEST(FormatDialectCheck, ReportsTextAfterANulAsAWarning) {
  const char format[] = "%d\0%s";
  Call call{std::string(format, sizeof format - 1), {argumentOf('i'), argumentOf('s')}};
  EXPECT_EQ(findingsOf(call), "W2@2+0 extra-arguments | W0@2+0 embedded-nul");
}

// The length may count the literal's own NUL (sizeof), or more NULs at the
// end: they hide no text. A NUL with text after it is reported either way.
TEST(FormatDialectCheck, ReadsALengthWithTheLiteralsNul) {
  struct Case {
    std::string format;
    const char* findings;
  } const cases[] = {
      {std::string("%d\0", 3), ""},
      {std::string("%d\0\0", 4), ""},
      {std::string("%d\0\0\0", 5), ""},
      {std::string("%d\0%d\0", 6), "W0@2+0 embedded-nul"},
      {std::string("%d\0x", 4), "W0@2+0 embedded-nul"},
  };
  for (const Case& c : cases) {
    const Call call{c.format, {argumentOf('i')}};
    EXPECT_EQ(findingsOf(call), c.findings) << c.format.size();
  }
}

TEST(FormatDialectCheck, FirstErrorPassesOverWarnings) {
  const Call extra = callOf("%d", "ii");
  EXPECT_EQ(firstError(extra.format.data(), extra.format.size(), extra.arguments.data(), 2).problem,
            Problem::kNone);
  const Call wrong = callOf("%d %s %d", "iil");
  const Finding f = firstError(wrong.format.data(), wrong.format.size(), wrong.arguments.data(), 3);
  EXPECT_EQ(f.problem, Problem::kWrongType);
  EXPECT_EQ(f.argument, 2u);
  EXPECT_EQ(f.offset, 3u);
}

std::string messageOf(const Call& call, std::size_t index) {
  Checker checker(call.format.data(), call.format.size(), call.arguments.data(),
                  call.arguments.size());
  Finding f{};
  for (std::size_t i = 0; i <= index; ++i) {
    if (!checker.next(f)) return "(no finding " + std::to_string(index) + ")";
  }
  char text[256];
  writeMessage(call.format.data(), call.format.size(), f, text, sizeof text);
  return text;
}

TEST(FormatDialectCheck, WritesMessagesThatNameArgumentConversionAndTypes) {
  struct Case {
    const char* format;
    const char* arguments;
    std::size_t index;
    const char* message;
  } const cases[] = {
      {"copied %I64d bytes", "i", 0,
       "argument 1 of '%lld' (written '%I64d'): 'int' is not a 64-bit integer (long long, "
       "int64_t, size_t)"},
      {"%*d", "li", 0, "argument 1 (the field width '*') of '%*d': 'long long' is not int"},
      {"slots %s", "S", 0,
       "argument 1 of '%s': 'std::string' is a class object, which cannot pass through "
       "\"...\"; it takes a pointer to char (const char*): pass .c_str()"},
      {"%p", "P", 0,
       "argument 1 of '%p': 'std::unique_ptr<Drive>' is a class object, which cannot pass "
       "through \"...\"; it takes an object pointer (void*): pass .get()"},
      {"%d %d", "i", 0,
       "argument 2 of '%d': missing; it takes a 32-bit integer (int, unsigned int)"},
      {"moved %I64u bytes", "l", 0,
       "'%I64u': a Windows 'I' length, which the channel does not rewrite (only \"%I64d\"): the C "
       "library reads 'I' as its locale-digits flag and a number after it as the field width; "
       "write '%llu'"},
      {"%Iu", "z", 0,
       "'%Iu': a Windows 'I' length, which the channel does not rewrite (only \"%I64d\"): the C "
       "library reads 'I' as its locale-digits flag and a number after it as the field width; "
       "perhaps '%zu'"},
      {"%n", "p", 0, "'%n': %n writes to the program's memory; a debug message must not"},
      // After a rewritten "I64d" the conversions stand three characters
      // earlier in the text the C library sees.
      {"100%%I64d then %s", "i", 1,
       "argument 1 of '%s': 'int' is not a pointer to char (const char*)"},
      {"%d", "is", 0,
       "argument 2 ('const char*') is not used: more arguments than the format's conversions "
       "(the C library ignores them)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageOf(callOf(c.format, c.arguments), c.index), c.message) << c.format;
  }
}

TEST(FormatDialectCheck, CutsMessagesToTheirBuffer) {
  const Call call = callOf("%d", "s");
  const Finding f = firstError(call.format.data(), call.format.size(), call.arguments.data(), 1);
  char text[8];
  EXPECT_EQ(writeMessage(call.format.data(), call.format.size(), f, text, sizeof text), 7u);
  EXPECT_STREQ(text, "argumen");
}

// The quick reading says "no error" only where the Checker finds none, and
// says it for the plain calls it is there for.
TEST(FormatDialectCheck, QuickReadingAgreesWithTheChecker) {
  struct Case {
    const char* format;
    const char* arguments;
    bool plain;
  };
  const Case cases[] = {
      {"no conversion", "", true},
      {"drive %d slot %s", "is", true},
      {"copied %I64d bytes", "l", true},
      {"%p %c %f", "pid", true},
      {"%d", "", false},            // missing
      {"%d", "s", false},           // wrong type
      {"%s", "l", false},           // wrong type
      {"%I64u", "l", false},        // a Windows form
      {"%%I64d %d", "i", true},     // "%%": no argument; the rewrite after it only warns
      {"%-8s %08llx %5.1f%%", "sld", true},
      {"%%%d", "", false},          // missing, after a "%%"
      {"%5%", "", false},           // '%' with options
      {"%-%", "", false},           // '%' with a flag
      {"%-8s %08llx %5.1f", "sld", true},
      {"%zu %hhd %Lf", "liD", true},
      {"%*d", "ii", false},         // a '*'
      {"%5Id", "i", false},         // glibc's 'I' flag
      {"%Ld", "l", false},          // a length that does not apply
      {"%lf", "d", true},
      {"%zu", "i", false},          // wrong type
      {"%n", "p", false},           // writes memory
      {"%m", "", false},            // no argument
      {"%k", "", false},            // unknown
      {"%", "", false},             // incomplete
      {"%1$d", "i", false},         // numbered
      {"%d", "is", true},           // extra arguments are a warning
  };
  for (const Case& c : cases) {
    const Call call = callOf(c.format, c.arguments);
    const std::size_t count = std::strlen(c.arguments);
    const bool plain =
        plainlySound(call.format.data(), call.format.size(), call.arguments.data(), count);
    EXPECT_EQ(plain, c.plain) << c.format;
    if (plain) {
      EXPECT_EQ(firstError(call.format.data(), call.format.size(), call.arguments.data(), count)
                    .problem,
                Problem::kNone)
          << c.format;
    }
  }
}

// Over random formats, with arguments that mostly suit the conversions as
// the reader reads them and now and then one that does not: the quick
// reading never passes a call in which the Checker finds an error.
TEST(FormatDialectCheck, QuickReadingNeverPassesAnError) {
  mmlib_test::FormatGenerator generator(20270103);
  const char kSuiting[] = "ildDswpp";  // by Need: the letter of an argument that suits it
  const char kAny[] = "iulzcdDsaUwpneSPKo";
  std::size_t plain = 0;
  std::size_t notPlain = 0;
  for (int i = 0; i < 40000; ++i) {
    const std::string format = i % 2 == 0 ? generator.randomText(10) : generator.grammarFormat(4);
    std::string letters;
    ConversionReader reader(format.data(), format.size());
    Conversion c{};
    while (reader.next(c)) {
      for (std::size_t n = 0; n < c.slotCount; ++n) {
        letters += kSuiting[static_cast<std::size_t>(c.slots[n].need)];
      }
    }
    if (!letters.empty() && i % 7 == 0) {
      letters[static_cast<std::size_t>(i) % letters.size()] = kAny[i % 18];
    }
    if (i % 11 == 0) letters += kAny[i % 18];
    Call whole{format, {}};
    for (char l : letters) whole.arguments.push_back(argumentOf(l));
    if (!plainlySound(whole.format.data(), whole.format.size(), whole.arguments.data(),
                      whole.arguments.size())) {
      ++notPlain;
      continue;
    }
    ++plain;
    Checker checker(whole.format.data(), whole.format.size(), whole.arguments.data(),
                    whole.arguments.size());
    Finding f{};
    while (checker.next(f)) {
      ASSERT_NE(f.severity, Severity::kError) << ::testing::PrintToString(format) << " with '"
                                              << letters << "': " << problemName(f.problem);
    }
  }
  // Both verdicts are reached, or the comparison proves little.
  EXPECT_GT(plain, 1000u);
  EXPECT_GT(notPlain, 1000u);
}

// The same code at compile time.
constexpr Argument kInt{ArgumentKind::kInteger, 4, "int"};
constexpr Argument kLongLong{ArgumentKind::kInteger, 8, "long long"};
constexpr Argument kText{ArgumentKind::kCharPointer, 8, "const char*"};
constexpr Argument kRight[] = {kLongLong, kText};
constexpr Argument kSwapped[] = {kText, kLongLong};
constexpr Argument kOne[] = {kInt};
static_assert(firstError("copied %I64d bytes of %s", 24, kRight, 2).problem == Problem::kNone,
              "a right call has no error");
static_assert(firstError("copied %I64d bytes of %s", 24, kSwapped, 2).argument == 1,
              "a wrong one names its argument");
static_assert(firstError("%%I64d %d", 9, kOne, 1).problem == Problem::kNone,
              "\"%%I64d\" reads as \"%%lld\": no conversion but the %d");
static_assert(firstError("%I64u", 5, kRight, 1).problem == Problem::kWindowsForm,
              "an 'I' form left after the rewrite is an error");
static_assert(firstError("%d %d", 5, kOne, 1).problem == Problem::kMissingArgument,
              "a missing argument is an error");
// The quick reading reads a NUL as text: what it finds past one, or a
// conversion cut by one, it leaves to the Checker, which stops at the NUL.
static_assert(!plainlySound("%d\0%s", 5, kOne, 1) &&
                  firstError("%d\0%s", 5, kOne, 1).problem == Problem::kNone,
              "a conversion past a NUL is never read");
static_assert(!plainlySound("%\0d", 3, kOne, 1) &&
                  firstError("%\0d", 3, kOne, 1).problem == Problem::kIncomplete,
              "a conversion cut by a NUL is incomplete");

}  // namespace
