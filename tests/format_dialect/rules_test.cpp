// Every rule of the dialect's lists pinned: each problem's columns and message, each conversion
// with each length, the Windows forms, argument kinds and positions. SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MMLibFormatDialect.h"

namespace {

using namespace mmlib::format_internal;

// Pins the dialect's rules by stating each expectation a second time in tables and comparing the
// library's answers with them. One test walks the library's problem list and, for each entry, runs
// a Checker over a sample call until that problem appears, then compares columns, fix and message.
// Others read single conversions with ConversionReader, turn need and fix into a short text and
// compare it with a cell, or use firstError to see which argument is blamed. Sample arguments are
// written as letters, turned into Argument values here with LP64 sizes; a letter without a case
// becomes a function pointer.
Argument argumentOf(char letter) {
  switch (letter) {
    case 'i':
      return {ArgumentKind::kInteger, 4, "int"};
    case 'l':
      return {ArgumentKind::kInteger, 8, "long long"};
    case 'd':
      return {ArgumentKind::kDouble, 8, "double"};
    case 's':
      return {ArgumentKind::kCharPointer, 8, "const char*"};
    case 'p':
      return {ArgumentKind::kObjectPointer, 8, "void*"};
    case 'S':
      return {ArgumentKind::kString, 32, "std::string"};
    default:
      return {ArgumentKind::kOther, 8, "void (*)()"};
  }
}

// Turns one letter into one argument, in order, so "is" gives an int and then a const char*. An
// empty text gives an empty vector, which is how a call without arguments is written in the table.
std::vector<Argument> argumentsOf(const char* letters) {
  std::vector<Argument> out;
  for (const char* l = letters; *l != '\0'; ++l) out.push_back(argumentOf(*l));
  return out;
}

// Gives the word used in the fix column of the table below. There is no default case, so a
// compiler that checks enum switches can point out a new value.
const char* fixName(Fix fix) {
  switch (fix) {
    case Fix::kNoFix:
      return "none";
    case Fix::kCertain:
      return "certain";
    case Fix::kPerhaps:
      return "perhaps";
    case Fix::kByConversion:
      return "by conversion";
  }
  // Matches no entry of the table, so a fix kind without a case above fails the comparison rather
  // than passing unnoticed.
  return "?";
}

const char* noteName(Note note) {
  switch (note) {
    case Note::kNoNote:
      return "none";
    case Note::kConversionNote:
      return "conversion";
    case Note::kFixNote:
      return "fix";
    case Note::kArgumentNote:
      return "argument";
    case Note::kFormatEnd:
      return "format end";
  }
  return "?";
}

// Each problem as this test expects it, with a call that raises it and the
// whole message it must write. A problem added to the list needs its line
// here (the test fails without it).
struct ProblemCase {
  Problem problem;
  const char* rule;
  Severity severity;
  const char* fix;  // the list's fix column
  const char* note;
  const char* stop;
  // A std::string and not a C text, because the sample for the embedded NUL must carry characters
  // after its NUL.
  std::string format;
  const char* arguments;
  const char* message;       // the whole message, fix included
  const char* summary = "";  // the list's text, where the message says it otherwise
};

const ProblemCase kProblemCases[] = {
    {Problem::kNone, "none", Severity::kError, "none", "none", "no_problem", "", "", ""},
    {Problem::kIncomplete, "incomplete", Severity::kError, "none", "format end",
     "the_format_ends_inside_a_conversion", "at %", "", "'%': the format ends inside a conversion"},
    {Problem::kUnknownConversion, "unknown-conversion", Severity::kError, "none", "none",
     "a_conversion_the_C_library_does_not_know", "%y", "",
     "'%y': a conversion the C library does not know"},
    {Problem::kWritesMemory, "writes-memory", Severity::kError, "none", "conversion",
     "percent_n_writes_to_memory_not_allowed_in_a_message", "%n", "p",
     "'%n': %n writes to the program's memory; a debug message must not"},
    {Problem::kWindowsForm, "windows-form", Severity::kError, "by conversion", "fix",
     "windows_I_length_not_rewritten_by_the_channel", "%I64u", "l",
     "'%I64u': a Windows 'I' length, which the channel does not rewrite (only \"%I64d\"): the C "
     "library reads 'I' as its locale-digits flag and a number after it as the field width; "
     "write '%llu'"},
    {Problem::kLocaleDigitsFlag, "locale-digits-flag", Severity::kWarning, "perhaps", "fix",
     "the_I_flag_is_glibcs_locale_digits_flag", "%If", "d",
     "'%If': 'I' is the C library's flag for the locale's own digits here, not a Windows length "
     "(a number after it is the field width); perhaps '%f'"},
    {Problem::kLengthDoesNotApply, "length-does-not-apply", Severity::kError, "by conversion",
     "conversion", "a_length_modifier_this_conversion_does_not_take", "%hf", "d",
     "'%hf': a length modifier that this conversion does not take; write '%f'"},
    {Problem::kPercentWithOptions, "percent-with-options", Severity::kError, "perhaps",
     "conversion", "a_percent_conversion_with_options_write_percent_percent", "%5%", "",
     "'%5%': a '%' conversion with flags, a width, a precision or a length; perhaps '%%'"},
    {Problem::kMisnumbered, "misnumbered", Severity::kError, "none", "none",
     "number_every_conversion_from_1_without_a_gap", "%1$d %s", "is",
     "'%s': a format that numbers its arguments (\"%1$d\") must number every conversion and "
     "every '*' from 1 without a gap, since the C library's reading of any other is undefined"},
    {Problem::kMissingArgument, "missing-argument", Severity::kError, "none", "argument",
     "no_argument_left_for_this_conversion", "%d %s", "i",
     "argument 2 of '%s': missing; it takes a pointer to char (const char*)",
     "no argument for this conversion"},
    {Problem::kWrongType, "wrong-type", Severity::kError, "none", "argument",
     "the_argument_does_not_match_its_conversion", "%s", "i",
     "argument 1 of '%s': 'int' is not a pointer to char (const char*)",
     "an argument of another type than the conversion takes"},
    {Problem::kClassArgument, "class-argument", Severity::kError, "none", "argument",
     "the_argument_is_a_class_object", "%s", "S",
     "argument 1 of '%s': 'std::string' is a class object, which cannot pass through \"...\"; "
     "it takes a pointer to char (const char*): pass .c_str()",
     "an object of class type cannot pass through a message's \"...\""},
    {Problem::kRewrittenAfterPercent, "rewritten-after-percent", Severity::kWarning, "none",
     "conversion", "the_channel_rewrites_this_I64d_after_percent_percent_too", "100%%I64d", "",
     "'lld' (written 'I64d'): the channel rewrites \"I64d\" after a \"%%\" too, so this prints "
     "\"lld\", not the text written"},
    {Problem::kExtraArguments, "extra-arguments", Severity::kWarning, "none", "argument",
     "more_arguments_than_conversions", "%d", "ii",
     "argument 2 ('int') is not used: more arguments than the format's conversions (the C "
     "library ignores them)"},
    {Problem::kEmbeddedNul, "embedded-nul", Severity::kWarning, "none", "none",
     "the_format_holds_a_nul", std::string("%d\0%d", 5), "i",
     "the format holds a NUL; the text after it is never printed"},
    // A call's problem, not its format's: the format given is the text the
    // call passes, which no check reads.
    {Problem::kNonLiteralFormat, "non-literal-format", Severity::kError, "certain", "none",
     "the_format_is_not_a_string_literal", "", "",
     "the format is not a string literal, and the call passes no argument: a '%' in its text "
     "reads arguments that are not there; write '\"%s\", ' before it"},
};

// Returns a pointer into the static table, or null when the problem has no row; the caller must
// check before using it.
const ProblemCase* caseOf(Problem problem) {
  for (const ProblemCase& c : kProblemCases) {
    if (c.problem == problem) return &c;
  }
  return nullptr;
}

TEST(FormatDialectRules, EveryProblemHasItsColumnsAndMessage) {
  for (const ProblemRule& rule : kProblems) {
    const ProblemCase* c = caseOf(rule.problem);
    ASSERT_NE(c, nullptr) << "no case for the problem named " << rule.rule;
    SCOPED_TRACE(rule.rule);
    EXPECT_STREQ(rule.rule, c->rule);
    EXPECT_EQ(rule.severity, c->severity);
    EXPECT_EQ(severityOf(rule.problem), c->severity);
    EXPECT_STREQ(fixName(rule.fix), c->fix);
    EXPECT_STREQ(noteName(rule.note), c->note);
    EXPECT_STREQ(rule.stop, c->stop);
    if (rule.problem == Problem::kNone) {
      EXPECT_STREQ(problemText(rule.problem), "");
      EXPECT_STREQ(rule.help, "");
      continue;
    }
    // Its help says why and what to write, in sentences (code scanning shows it).
    const std::string help = rule.help;
    EXPECT_TRUE(help.size() > 40 && help.back() == '.') << "help: \"" << help << "\"";
    // The call raises it, with the fix its column allows and the message.
    const std::vector<Argument> arguments = argumentsOf(c->arguments);
    Checker checker(c->format.data(), c->format.size(), arguments.data(), arguments.size());
    Finding f{};
    bool found = false;
    if (rule.problem == Problem::kNonLiteralFormat) {
      f = nonLiteralFormat(arguments.size());
      found = f.problem == rule.problem;
    }
    while (!found && checker.next(f)) found = f.problem == rule.problem;
    ASSERT_TRUE(found) << "\"" << c->format << "\" does not raise it";
    EXPECT_EQ(f.severity, rule.severity);
    if (rule.fix == Fix::kNoFix) {
      EXPECT_EQ(f.fixLength, 0u);
    } else if (rule.fix == Fix::kCertain) {
      EXPECT_TRUE(f.fixLength > 0 && f.fixCertain);
    } else if (rule.fix == Fix::kPerhaps) {
      EXPECT_TRUE(f.fixLength > 0 && !f.fixCertain);
    }
    char message[512];
    writeMessage(c->format.data(), c->format.size(), f, message, sizeof message);
    EXPECT_STREQ(message, c->message);
    // The list's text is the message's, or for a type problem its summary.
    if (rule.note == Note::kArgumentNote && rule.problem != Problem::kExtraArguments) {
      EXPECT_STREQ(problemText(rule.problem), c->summary);
    } else {
      EXPECT_NE(std::strstr(message, problemText(rule.problem)), nullptr);
    }
  }
}

// A format that is not a literal, with arguments after it: only a warning
// (they cannot be checked against it), and no fix, since "%s" would leave
// them unused.
TEST(FormatDialectRules, NonLiteralFormatWithArgumentsIsAWarningWithoutFix) {
  const Finding f = nonLiteralFormat(2);
  EXPECT_EQ(f.problem, Problem::kNonLiteralFormat);
  EXPECT_EQ(f.severity, Severity::kWarning);
  EXPECT_EQ(f.fixLength, 0u);
  char message[512];
  writeMessage("", 0, f, message, sizeof message);
  EXPECT_STREQ(message,
               "the format is not a string literal, so its arguments are not checked against it");
}

// Each family with each length, in the order of the lengths (none hh h l ll
// q j z t L): the value's need, and for a length that does not apply the fix's
// length after '=' (certain) or '~' (perhaps), "-" for none. Stated here
// apart from the list, for LP64.
struct FamilyCase {
  const char* conversions;
  // Indexed in step with kLengthSpellings: cell n belongs to spelling n, so a length added or
  // moved in one must be added or moved in the other.
  const char* cells[10];
};

// Reading a cell: "i64=ll" in the last column of the first row says that "%Ld" needs a 64-bit
// integer and is certainly to be written "%lld". "i32~-" says that "%hc" needs a 32-bit integer
// and that the fix, perhaps, drops the length to give "%c".
const FamilyCase kFamilies[] = {
    {"diouxXbB", {"i32", "i32", "i32", "i64", "i64", "i64", "i64", "i64", "i64", "i64=ll"}},
    {"fFeEgGaA",
     {"dbl", "dbl=-", "dbl=-", "dbl", "ldbl=L", "ldbl=L", "dbl=-", "dbl=-", "dbl=-", "ldbl"}},
    {"c", {"i32", "i32~-", "i32~-", "i32", "i32~-", "i32~-", "i32~-", "i32~-", "i32~-", "i32~-"}},
    {"C", {"i32", "i32~-", "i32~-", "i32~-", "i32~-", "i32~-", "i32~-", "i32~-", "i32~-", "i32~-"}},
    {"s", {"str", "str~-", "str~-", "wstr", "str~-", "str~-", "str~-", "str~-", "str~-", "str~-"}},
    {"S",
     {"wstr", "wstr~-", "wstr~-", "wstr~-", "wstr~-", "wstr~-", "wstr~-", "wstr~-", "wstr~-",
      "wstr~-"}},
    {"p", {"ptr", "ptr=-", "ptr=-", "ptr=-", "ptr=-", "ptr=-", "ptr=-", "ptr=-", "ptr=-", "ptr=-"}},
};
const char* const kLengthSpellings[] = {"", "hh", "h", "l", "ll", "q", "j", "z", "t", "L"};

const char* needName(Need need) {
  // The value of the Need is the index, so the names must stand in the order of the enum, and a
  // new Need must get its name at the same place.
  static const char* const kNames[] = {"i32", "i64", "dbl", "ldbl", "str", "wstr", "ptr", "out"};
  return kNames[static_cast<int>(need)];
}

// One conversion read alone: "need" or "need=fix"/"need~fix", the fix's
// length only (its text is checked to be the conversion with it).
std::string cellOf(const std::string& options, const std::string& format, char conversion) {
  ConversionReader reader(format.data(), format.size());
  Conversion c{};
  if (!reader.next(c)) return "(nothing read)";
  // The reader must take the whole text as one conversion. Stopping early, or ending at another
  // specifier, would otherwise let a cell describe a different conversion from the one asked for.
  if (c.specifier != conversion || c.length != format.size()) return "(misread)";
  // The first slot is read only when it is the single one and holds a value; any other count or
  // role yields a text that equals no cell.
  std::string out = c.slotCount == 1 && c.slots[0].role == Role::kValue
                        ? needName(c.slots[0].need)
                        : "(slots " + std::to_string(c.slotCount) + ")";
  // A fix offered where nothing is wrong is an error too, so it gets a marker that no cell
  // contains.
  if (c.problem == Problem::kNone) return c.fixLength == 0 ? out : out + "(fix without problem)";
  if (c.problem != Problem::kLengthDoesNotApply) return out + "(problem)";
  const std::string fix(c.fix, c.fixLength);
  const std::string start = "%" + options;
  // Everything but the length must survive in the fix. An empty fix already fails the first
  // comparison, since start holds at least '%', so back() is never called on an empty string.
  if (fix.compare(0, start.size(), start) != 0 || fix.back() != conversion) {
    return out + "(fix " + fix + ")";
  }
  // Cuts out what stands between the options and the conversion. For "%-3Ld" the fix is "%-3lld"
  // and start is "%-3", so 6 - 3 - 1 = 2 characters remain, "ll", and the cell reads "i64=ll".
  const std::string length = fix.substr(start.size(), fix.size() - start.size() - 1);
  return out + (c.fixCertain ? "=" : "~") + (length.empty() ? "-" : length);
}

TEST(FormatDialectRules, EveryConversionWithEveryLength) {
  std::string covered;
  for (const FamilyCase& family : kFamilies) {
    for (const char* conversion = family.conversions; *conversion != '\0'; ++conversion) {
      // Collects the conversions of the table, so that the loop over all characters below can tell
      // which ones it must find unknown.
      covered += *conversion;
      for (std::size_t length = 0; length < 10; ++length) {
        const std::string format = std::string("%") + kLengthSpellings[length] + *conversion;
        EXPECT_EQ(cellOf("", format, *conversion), family.cells[length]) << format;
        // The same with options, read by the long way (not the bare one).
        const std::string wide = std::string("%-3") + kLengthSpellings[length] + *conversion;
        EXPECT_EQ(cellOf("-3", wide, *conversion), family.cells[length]) << wide;
      }
      // 'Z' is glibc's old 'z'.
      EXPECT_EQ(cellOf("", std::string("%Z") + *conversion, *conversion), family.cells[7]);
    }
  }
  // Every character that takes a length is in a family above, and every
  // other one (but %n, %m, '%') reads as unknown.
  for (int ch = 1; ch < 128; ++ch) {
    // The loop ends at 127, so the value fits whether char is signed or not.
    const char c = static_cast<char>(ch);
    const Family family = familyOf(c);
    if (covered.find(c) != std::string::npos) {
      EXPECT_TRUE(takesLengths(family)) << c;
    } else if (c == 'n' || c == 'm' || c == '%') {
      EXPECT_FALSE(takesLengths(family)) << c;
    } else {
      EXPECT_EQ(family, Family::kUnknown) << c;
    }
  }
  // The loop above only shows that these three take no length; here each is tied to its own
  // family.
  EXPECT_EQ(familyOf('n'), Family::kWritten);
  EXPECT_EQ(familyOf('m'), Family::kNoArgument);
  EXPECT_EQ(familyOf('%'), Family::kPercent);
}

TEST(FormatDialectRules, WindowsLengthsOnTheConversionsTheyApplyTo) {
  struct Case {
    const char* windows;
    const char* meant;  // the fix's length, "=" certain or "~" perhaps
    Need need;
  } const cases[] = {
      {"I64", "=ll", Need::kInteger64},
      {"I32", "=", Need::kInteger32},
      {"I", "~z", Need::kInteger64},
  };
  // Before the length, flags, a width and a precision, of digits or '*':
  // kept in the fix, and each '*' an int argument before the value.
  struct Options {
    const char* text;
    std::size_t stars;
  } const options[] = {{"", 0}, {"-08", 0}, {".2", 0}, {".*", 1}, {"*.*", 2}};
  for (const Case& w : cases) {
    for (const Options& o : options) {
      for (const char* conversion = "diouxX"; *conversion != '\0'; ++conversion) {
        const std::string format = std::string("%") + o.text + w.windows + *conversion;
        ConversionReader reader(format.data(), format.size());
        Conversion c{};
        ASSERT_TRUE(reader.next(c)) << format;
        if (format == "%I64d") {  // the channel's rewrite: "%lld"
          EXPECT_EQ(c.problem, Problem::kNone);
          continue;
        }
        EXPECT_EQ(c.problem, Problem::kWindowsForm) << format;
        EXPECT_EQ(c.length, format.size()) << format;
        ASSERT_EQ(c.slotCount, o.stars + 1) << format;
        for (std::size_t star = 0; star < o.stars; ++star)
          EXPECT_EQ(c.slots[star].need, Need::kInteger32) << format;
        EXPECT_EQ(c.slots[o.stars].need, w.need) << format;
        EXPECT_EQ(c.slots[o.stars].role, Role::kValue) << format;
        const std::string fix =
            std::string(c.fixCertain ? "=" : "~") + std::string(c.fix, c.fixLength);
        EXPECT_EQ(fix, w.meant[0] + ("%" + std::string(o.text) + (w.meant + 1)) + *conversion)
            << format;
      }
    }
    // A fix as long as its room holds is offered; one character longer, none
    // is (neither cut short nor certain). Its width makes it long.
    for (const std::size_t fixLength : {kFixCapacity - 1, kFixCapacity}) {
      const std::string lengthMeant = w.meant + 1;
      const std::string width(fixLength - lengthMeant.size() - 2, '9');
      const std::string format = std::string("%") + width + w.windows + "u";
      ConversionReader reader(format.data(), format.size());
      Conversion c{};
      ASSERT_TRUE(reader.next(c)) << format;
      EXPECT_EQ(c.problem, Problem::kWindowsForm) << format;
      const std::string offered =
          fixLength < kFixCapacity ? "%" + width + lengthMeant + "u" : std::string();
      EXPECT_EQ(std::string(c.fix, c.fixLength), offered) << format;
      EXPECT_EQ(c.fixCertain, !offered.empty() && w.meant[0] == '=') << format;
    }
    // Not on %b: there 'I' is glibc's flag and the digits a width.
    const std::string binary = std::string("%") + w.windows + "b";
    ConversionReader reader(binary.data(), binary.size());
    Conversion c{};
    ASSERT_TRUE(reader.next(c));
    EXPECT_EQ(c.problem, Problem::kLocaleDigitsFlag) << binary;
  }
}

TEST(FormatDialectRules, EveryArgumentKindHasItsProblemAndHint) {
  struct Case {
    ArgumentKind kind;
    Problem mismatch;
    const char* hint;
  } const cases[] = {
      {ArgumentKind::kInteger, Problem::kWrongType, ""},
      {ArgumentKind::kDouble, Problem::kWrongType, ""},
      {ArgumentKind::kLongDouble, Problem::kWrongType, ""},
      {ArgumentKind::kCharPointer, Problem::kWrongType, ""},
      {ArgumentKind::kWideCharPointer, Problem::kWrongType, ""},
      {ArgumentKind::kObjectPointer, Problem::kWrongType, ""},
      {ArgumentKind::kNullPointer, Problem::kWrongType, ""},
      {ArgumentKind::kScopedEnum, Problem::kWrongType,
       "static_cast to the integer type the conversion takes"},
      {ArgumentKind::kString, Problem::kClassArgument, ".c_str()"},
      {ArgumentKind::kSmartPointer, Problem::kClassArgument, ".get()"},
      {ArgumentKind::kClass, Problem::kClassArgument, "a number, a pointer or a C text"},
      {ArgumentKind::kOther, Problem::kWrongType, ""},
  };
  // A kind added to the library's list without a row here stops the test at once.
  ASSERT_EQ(sizeof cases / sizeof cases[0], sizeof kArgumentKinds / sizeof kArgumentKinds[0]);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_STREQ(hintFor(c.kind), c.hint);
    // Against a conversion it never suits ("%Lf" takes a long double, "%d"
    // an int), the finding names the problem and the hint.
    const char* format = c.kind == ArgumentKind::kLongDouble ? "%d" : "%Lf";
    // Size and name are the same for every kind. With "%d" the size of 4 would even fit, so for a
    // long double it is the kind alone that makes the mismatch.
    const Argument argument{c.kind, 4, "T"};
    const Finding f = firstError(format, std::strlen(format), &argument, 1);
    EXPECT_EQ(f.problem, c.mismatch);
    EXPECT_EQ(f.argument, 1u);
    EXPECT_STREQ(f.hint, c.hint);
  }
}

// The start of a finding's message: "argument 12 of '%d'".
std::string messageStart(const std::string& format, const Finding& f, std::size_t length) {
  char message[512];
  writeMessage(format.data(), format.size(), f, message, sizeof message);
  return std::string(message).substr(0, length);
}

// A call of n conversions with its wrong argument at k names k, in its
// finding and in its message, for every k, read in order or numbered
// backwards; a missing one names its position too. Past 30 arguments, as
// positions of two digits and more are printed.
TEST(FormatDialectRules, EveryArgumentPosition) {
  for (std::size_t n = 1; n <= 40; ++n) {
    std::string inOrder;
    std::string backwards;
    for (std::size_t i = 1; i <= n; ++i) {
      inOrder += "%d ";
      backwards += "%" + std::to_string(n + 1 - i) + "$d ";
    }
    for (std::size_t k = 1; k <= n; ++k) {
      std::vector<Argument> arguments(n, argumentOf('i'));
      arguments[k - 1] = argumentOf('s');
      const Finding a = firstError(inOrder.data(), inOrder.size(), arguments.data(), n);
      EXPECT_EQ(a.problem, Problem::kWrongType) << inOrder;
      EXPECT_EQ(a.argument, k) << inOrder;
      EXPECT_EQ(a.offset, 3 * (k - 1)) << inOrder;
      const std::string named = "argument " + std::to_string(k) + " of '%d'";
      EXPECT_EQ(messageStart(inOrder, a, named.size()), named);
      const Finding b = firstError(backwards.data(), backwards.size(), arguments.data(), n);
      EXPECT_EQ(b.problem, Problem::kWrongType) << backwards;
      EXPECT_EQ(b.argument, k) << backwards;
    }
    std::vector<Argument> fewer(n - 1, argumentOf('i'));
    const Finding missing = firstError(inOrder.data(), inOrder.size(), fewer.data(), n - 1);
    EXPECT_EQ(missing.problem, Problem::kMissingArgument);
    EXPECT_EQ(missing.argument, n);
    const std::string named = "argument " + std::to_string(n) + " of '%d': missing";
    EXPECT_EQ(messageStart(inOrder, missing, named.size()), named);
  }
}

}  // namespace
