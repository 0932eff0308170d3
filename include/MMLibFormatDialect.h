// MMLibFormatDialect.h: the printf dialect of MMDebug's message methods.
// SPDX-License-Identifier: MIT
//
// It is read the way the library and the C library read it. Needs C++14 or
// later; it is internal to the gate's compile-time check and to
// mmlib-format-check, not an interface of libMMLib, and adds no symbol to it.
//
// A message's format reaches the C library after the channel's one rewrite:
// every "%I64d" becomes "%lld", wherever it stands ("%%I64d" included), and
// nothing else changes. This header applies that rewrite while it reads (it
// builds no copy), then reads printf's syntax as glibc does, and checks the
// message's arguments against it.
//
// How the two users use it:
// - The gate's C++20 check (MMLibLogFormatCheck.h) describes each argument
//   type of a call as an Argument (after the default promotions) and asks
//   firstError() in a consteval constructor: a Finding with an error stops
//   the compile.
// - mmlib-format-check describes the arguments from clang's types, runs a
//   Checker over the call and prints every Finding (writeMessage() composes
//   its text; `fix` is the replacement that --fix may write).
// - A user that needs the conversions themselves (their offsets, what they
//   consume) reads them with a ConversionReader.
// Everything is constexpr, allocates nothing and throws nothing; it runs at
// compile time and at run time alike.
//
// The rules stand once, as the lists below; everything else here is made
// from them. Targets: the integer rows are those of the targets the checks
// run for (LP64); a static_assert checks them against this compiler's sizes.
#ifndef MMLIB_MMLIBFORMATDIALECT_H
#define MMLIB_MMLIBFORMATDIALECT_H

#if !defined(__cplusplus) || __cplusplus < 201402L
#error "MMLibFormatDialect.h needs C++14 or later"
#else

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// The rules, each stated once. Every list below is an X-macro: a user
// defines X to pick the columns it needs and expands the list, so that the
// enumerations, texts and tables here, the gate's stop functions and notes,
// and the tests are all generated from the same lines. Adding a problem
// adds one line to MMLIB_FORMAT_PROBLEMS (and its test line).

// What is wrong with a conversion or a call:
//   X(enumerator, rule, severity, fix, note, stop, text, help)
// rule: the finding's name in the checker's output (SARIF's rule id).
// severity: kError stops the gate's compile, kWarning does not.
// fix: whether the finding offers a replacement and how sure it is
//   (kByConversion: the conversion's own row says, below).
// note: what the gate's note shows beside the stop: the conversion as the C
//   library reads it, the fix, the argument, the format's end, or nothing.
// stop: the gate's stop function, named for what the caller reads in the
//   compiler's error.
// text: what is wrong, in a few words (the finding's message starts with it).
// help: why it matters and what to write instead, in whole sentences (the
//   checker's SARIF rules show it to code scanning).
#define MMLIB_FORMAT_PROBLEMS(X)                                                                   \
  X(kNone, "none", kError, kNoFix, kNoNote, no_problem, "", "")                                    \
  X(kIncomplete, "incomplete", kError, kNoFix, kFormatEnd, the_format_ends_inside_a_conversion,    \
    "the format ends inside a conversion",                                                         \
    "The C library's reading of a conversion cut short by the format's end is undefined. Finish "  \
    "the conversion, or write a literal '%' as \"%%\".")                                           \
  X(kUnknownConversion, "unknown-conversion", kError, kNoFix, kNoNote,                             \
    a_conversion_the_C_library_does_not_know, "a conversion the C library does not know",          \
    "The C library's reading of a conversion it does not know is undefined, and every argument "   \
    "after it is read out of step. Write a conversion of printf, or \"%%\" for a literal '%'.")    \
  X(kWritesMemory, "writes-memory", kError, kNoFix, kConversionNote,                               \
    percent_n_writes_to_memory_not_allowed_in_a_message,                                           \
    "%n writes to the program's memory; a debug message must not",                                 \
    "%n stores the count of characters printed through a pointer argument, which makes a "         \
    "message's format a way to write to memory. Remove it.")                                       \
  X(kWindowsForm, "windows-form", kError, kByConversion, kFixNote,                                 \
    windows_I_length_not_rewritten_by_the_channel,                                                 \
    "a Windows 'I' length, which the channel does not rewrite (only \"%I64d\"): "                  \
    "the C library reads 'I' as its locale-digits flag and a number after it as the "              \
    "field width",                                                                                 \
    "The channel rewrites \"%I64d\" into \"%lld\" and no other Windows length; glibc reads any "   \
    "other 'I' as its locale-digits flag and the number after it as the field width, so a 64-bit " \
    "argument is read as an int. Write the standard length: %llu for %I64u, %llx for %I64x, %d "   \
    "for %I32d, %zu for %Iu.")                                                                     \
  X(kLocaleDigitsFlag, "locale-digits-flag", kWarning, kPerhaps, kFixNote,                         \
    the_I_flag_is_glibcs_locale_digits_flag,                                                       \
    "'I' is the C library's flag for the locale's own digits here, not a Windows length "          \
    "(a number after it is the field width)",                                                      \
    "glibc reads 'I' as its flag for the locale's own digits, and a number after it as the field " \
    "width. Where a Windows size was meant, write its standard length (%zu, %llu); where the "     \
    "flag is meant, mark the call // NOLINT(mmlib-format).")                                       \
  X(kLengthDoesNotApply, "length-does-not-apply", kError, kByConversion, kConversionNote,          \
    a_length_modifier_this_conversion_does_not_take,                                               \
    "a length modifier that this conversion does not take",                                        \
    "A length modifier on a conversion that does not take it ('%hs', '%Lc') is undefined in C. "   \
    "Drop the length, or write the conversion it belongs to.")                                     \
  X(kPercentWithOptions, "percent-with-options", kError, kPerhaps, kConversionNote,                \
    a_percent_conversion_with_options_write_percent_percent,                                       \
    "a '%' conversion with flags, a width, a precision or a length",                               \
    "A '%' conversion takes no flags, width, precision or length, and what the C library prints "  \
    "for one that has them is undefined. Write \"%%\" for a literal '%'.")                         \
  X(kMisnumbered, "misnumbered", kError, kNoFix, kNoNote,                                          \
    number_every_conversion_from_1_without_a_gap,                                                  \
    "a format that numbers its arguments (\"%1$d\") must number every conversion and every "       \
    "'*' from 1 without a gap, since the C library's reading of any other is undefined",           \
    "Numbered conversions (\"%1$d\") must number every conversion and every '*' from 1 without a " \
    "gap, or the C library's reading is undefined. Number all of them, or none.")                  \
  X(kMissingArgument, "missing-argument", kError, kNoFix, kArgumentNote,                           \
    no_argument_left_for_this_conversion, "no argument for this conversion",                       \
    "The C library reads a conversion's argument whether it was passed or not: a missing one is "  \
    "whatever the registers and the stack hold, and a pointer conversion such as %s then "         \
    "crashes. Pass the argument, or remove the conversion.")                                       \
  X(kWrongType, "wrong-type", kError, kNoFix, kArgumentNote,                                       \
    the_argument_does_not_match_its_conversion,                                                    \
    "an argument of another type than the conversion takes",                                       \
    "A variadic argument is read as the type that its conversion names: an int read as a 64-bit "  \
    "integer prints garbage, an integer read as a pointer (%s) crashes. Pass the type the "        \
    "conversion takes (with a cast where needed), or write the conversion of the argument's "      \
    "type.")                                                                                       \
  X(kClassArgument, "class-argument", kError, kNoFix, kArgumentNote,                               \
    the_argument_is_a_class_object,                                                                \
    "an object of class type cannot pass through a message's \"...\"",                             \
    "A class object (std::string, a smart pointer) cannot pass through \"...\": the call is "      \
    "undefined, and %s reads the object as a pointer. Pass what the conversion takes: .c_str() "   \
    "of a string, .get() of a smart pointer.")                                                     \
  X(kRewrittenAfterPercent, "rewritten-after-percent", kWarning, kNoFix, kConversionNote,          \
    the_channel_rewrites_this_I64d_after_percent_percent_too,                                      \
    "the channel rewrites \"I64d\" after a \"%%\" too, so this prints \"lld\", not the text "      \
    "written",                                                                                     \
    "The channel rewrites every \"I64d\" of the format into \"lld\", also after a \"%%\" that "    \
    "writes a literal '%'. Write the text another way where it must print \"I64d\".")              \
  X(kExtraArguments, "extra-arguments", kWarning, kNoFix, kArgumentNote,                           \
    more_arguments_than_conversions,                                                               \
    "more arguments than the format's conversions (the C library ignores them)",                   \
    "The C library ignores the arguments past the format's last conversion; often a conversion "   \
    "was forgotten. Add its conversion, or remove the argument.")                                  \
  X(kEmbeddedNul, "embedded-nul", kWarning, kNoFix, kNoNote, the_format_holds_a_nul,               \
    "the format holds a NUL; the text after it is never printed",                                  \
    "The C library stops reading the format at its first NUL, so the text and the conversions "    \
    "after it are never printed. Remove the NUL, or make two messages.")                           \
  X(kNonLiteralFormat, "non-literal-format", kError, kCertain, kNoNote,                            \
    the_format_is_not_a_string_literal, "the format is not a string literal",                      \
    "The C library reads a format that is not a literal like any other: a '%' in text from a "     \
    "drive, a medium, an operator or a table reads and writes through arguments never passed. "    \
    "Pass such text as the argument of \"%s\", or write the format as a literal.")

// The length modifiers as glibc reads them: X(enumerator, spelling, the
// integer type an integer conversion then takes). 'Z' is glibc's old
// spelling of 'z' and reads as it; glibc reads "%Ld" as "%lld".
#define MMLIB_FORMAT_LENGTHS(X) \
  X(kNone, "", int)             \
  X(kHH, "hh", int)             \
  X(kH, "h", int)               \
  X(kL, "l", long)              \
  X(kLL, "ll", long long)       \
  X(kQ, "q", long long)         \
  X(kJ, "j", std::intmax_t)     \
  X(kZ, "z", std::size_t)       \
  X(kT, "t", std::ptrdiff_t)    \
  X(kBigL, "L", long long)

// What one argument of a conversion must be: X(enumerator, text, the type
// the gate names as expected).
#define MMLIB_FORMAT_NEEDS(X)                                               \
  X(kInteger32, "a 32-bit integer (int, unsigned int)", int)                \
  X(kInteger64, "a 64-bit integer (long long, int64_t, size_t)", long long) \
  X(kDouble, "double", double)                                              \
  X(kLongDouble, "long double", long double)                                \
  X(kCharPointer, "a pointer to char (const char*)", const char*)           \
  X(kWideCharPointer, "a pointer to wchar_t", const wchar_t*)               \
  X(kObjectPointer, "an object pointer (void*)", const void*)               \
  X(kWritten, "a pointer to int", int*)

// The conversion characters glibc knows: X(character, spelling, family,
// Windows) where Windows says whether Windows' 'I' lengths apply to it.
// %b and %B are glibc's (2.35 and later) binary integers; %m prints
// strerror(errno) and takes no argument.
#define MMLIB_FORMAT_CONVERSIONS(X)  \
  X('d', "d", kInteger, true)        \
  X('i', "i", kInteger, true)        \
  X('o', "o", kInteger, true)        \
  X('u', "u", kInteger, true)        \
  X('x', "x", kInteger, true)        \
  X('X', "X", kInteger, true)        \
  X('b', "b", kInteger, false)       \
  X('B', "B", kInteger, false)       \
  X('f', "f", kFloat, false)         \
  X('F', "F", kFloat, false)         \
  X('e', "e", kFloat, false)         \
  X('E', "E", kFloat, false)         \
  X('g', "g", kFloat, false)         \
  X('G', "G", kFloat, false)         \
  X('a', "a", kFloat, false)         \
  X('A', "A", kFloat, false)         \
  X('c', "c", kCharacter, false)     \
  X('C', "C", kWideCharacter, false) \
  X('s', "s", kText, false)          \
  X('S', "S", kWideText, false)      \
  X('p', "p", kPointer, false)       \
  X('n', "n", kWritten, false)       \
  X('m', "m", kNoArgument, false)    \
  X('%', "%", kPercent, false)

// Each conversion family with each length:
//   X(family, length, need of the value, problem, fix's length, fix)
// where a length that does not apply is replaced by the fix's length, and
// fix says how sure that replacement is. The integer rows' needs are the
// sizes of MMLIB_FORMAT_LENGTHS's types (checked below). kWritten,
// kNoArgument and kPercent take no length rule: %n is refused whatever its
// length, %m takes no argument, and a '%' with any option is refused.
#define MMLIB_FORMAT_CONVERSION_LENGTHS(X)                                    \
  X(kInteger, kNone, kInteger32, kNone, kNone, kNoFix)                        \
  X(kInteger, kHH, kInteger32, kNone, kNone, kNoFix)                          \
  X(kInteger, kH, kInteger32, kNone, kNone, kNoFix)                           \
  X(kInteger, kL, kInteger64, kNone, kNone, kNoFix)                           \
  X(kInteger, kLL, kInteger64, kNone, kNone, kNoFix)                          \
  X(kInteger, kQ, kInteger64, kNone, kNone, kNoFix)                           \
  X(kInteger, kJ, kInteger64, kNone, kNone, kNoFix)                           \
  X(kInteger, kZ, kInteger64, kNone, kNone, kNoFix)                           \
  X(kInteger, kT, kInteger64, kNone, kNone, kNoFix)                           \
  X(kInteger, kBigL, kInteger64, kLengthDoesNotApply, kLL, kCertain)          \
  X(kFloat, kNone, kDouble, kNone, kNone, kNoFix)                             \
  X(kFloat, kHH, kDouble, kLengthDoesNotApply, kNone, kCertain)               \
  X(kFloat, kH, kDouble, kLengthDoesNotApply, kNone, kCertain)                \
  X(kFloat, kL, kDouble, kNone, kNone, kNoFix)                                \
  X(kFloat, kLL, kLongDouble, kLengthDoesNotApply, kBigL, kCertain)           \
  X(kFloat, kQ, kLongDouble, kLengthDoesNotApply, kBigL, kCertain)            \
  X(kFloat, kJ, kDouble, kLengthDoesNotApply, kNone, kCertain)                \
  X(kFloat, kZ, kDouble, kLengthDoesNotApply, kNone, kCertain)                \
  X(kFloat, kT, kDouble, kLengthDoesNotApply, kNone, kCertain)                \
  X(kFloat, kBigL, kLongDouble, kNone, kNone, kNoFix)                         \
  X(kCharacter, kNone, kInteger32, kNone, kNone, kNoFix)                      \
  X(kCharacter, kHH, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)        \
  X(kCharacter, kH, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)         \
  X(kCharacter, kL, kInteger32, kNone, kNone, kNoFix)                         \
  X(kCharacter, kLL, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)        \
  X(kCharacter, kQ, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)         \
  X(kCharacter, kJ, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)         \
  X(kCharacter, kZ, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)         \
  X(kCharacter, kT, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)         \
  X(kCharacter, kBigL, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)      \
  X(kWideCharacter, kNone, kInteger32, kNone, kNone, kNoFix)                  \
  X(kWideCharacter, kHH, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideCharacter, kH, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)     \
  X(kWideCharacter, kL, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)     \
  X(kWideCharacter, kLL, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideCharacter, kQ, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)     \
  X(kWideCharacter, kJ, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)     \
  X(kWideCharacter, kZ, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)     \
  X(kWideCharacter, kT, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)     \
  X(kWideCharacter, kBigL, kInteger32, kLengthDoesNotApply, kNone, kPerhaps)  \
  X(kText, kNone, kCharPointer, kNone, kNone, kNoFix)                         \
  X(kText, kHH, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)           \
  X(kText, kH, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)            \
  X(kText, kL, kWideCharPointer, kNone, kNone, kNoFix)                        \
  X(kText, kLL, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)           \
  X(kText, kQ, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)            \
  X(kText, kJ, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)            \
  X(kText, kZ, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)            \
  X(kText, kT, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)            \
  X(kText, kBigL, kCharPointer, kLengthDoesNotApply, kNone, kPerhaps)         \
  X(kWideText, kNone, kWideCharPointer, kNone, kNone, kNoFix)                 \
  X(kWideText, kHH, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)   \
  X(kWideText, kH, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideText, kL, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideText, kLL, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)   \
  X(kWideText, kQ, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideText, kJ, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideText, kZ, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideText, kT, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps)    \
  X(kWideText, kBigL, kWideCharPointer, kLengthDoesNotApply, kNone, kPerhaps) \
  X(kPointer, kNone, kObjectPointer, kNone, kNone, kNoFix)                    \
  X(kPointer, kHH, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)      \
  X(kPointer, kH, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)       \
  X(kPointer, kL, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)       \
  X(kPointer, kLL, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)      \
  X(kPointer, kQ, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)       \
  X(kPointer, kJ, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)       \
  X(kPointer, kZ, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)       \
  X(kPointer, kT, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)       \
  X(kPointer, kBigL, kObjectPointer, kLengthDoesNotApply, kNone, kCertain)

// Windows' 'I' lengths, which the channel leaves as they are (it rewrites
// "%I64d" alone): X(enumerator, spelling, the length meant, fix). Longer
// spellings first: they are tried in this order. A bare 'I' may be glibc's
// own flag, meant as such, so its fix is a guess.
#define MMLIB_FORMAT_WINDOWS_LENGTHS(X) \
  X(kI64, "I64", kLL, kCertain)         \
  X(kI32, "I32", kNone, kCertain)       \
  X(kI, "I", kZ, kPerhaps)

// How the two users describe an argument, after the default promotions
// (bool, char, short and unscoped enumerations to int, float to double):
//   X(enumerator, problem when it does not suit, what to pass instead, stop)
// The stop is the gate's for a class object or a scoped enumeration; the
// others stop at the problem's own.
#define MMLIB_FORMAT_ARGUMENT_KINDS(X)                                                \
  X(kInteger, kWrongType, "", the_argument_does_not_match_its_conversion)             \
  X(kDouble, kWrongType, "", the_argument_does_not_match_its_conversion)              \
  X(kLongDouble, kWrongType, "", the_argument_does_not_match_its_conversion)          \
  X(kCharPointer, kWrongType, "", the_argument_does_not_match_its_conversion)         \
  X(kWideCharPointer, kWrongType, "", the_argument_does_not_match_its_conversion)     \
  X(kObjectPointer, kWrongType, "", the_argument_does_not_match_its_conversion)       \
  X(kNullPointer, kWrongType, "", the_argument_does_not_match_its_conversion)         \
  X(kScopedEnum, kWrongType, "static_cast to the integer type the conversion takes",  \
    the_argument_is_a_scoped_enum_cast_it_to_an_integer)                              \
  X(kString, kClassArgument, ".c_str()", the_argument_is_a_class_object_pass_c_str)   \
  X(kSmartPointer, kClassArgument, ".get()", the_argument_is_a_class_object_pass_get) \
  X(kClass, kClassArgument, "a number, a pointer or a C text",                        \
    the_argument_is_a_class_object_pass_a_number_pointer_or_text)                     \
  X(kOther, kWrongType, "", the_argument_does_not_match_its_conversion)

namespace mmlib {
namespace format_internal {

// ---------------------------------------------------------------------------
// The channel's rewrite, applied while reading.

// True when the 'I' at `at` is the 'I' of a "%I64d" that the channel
// rewrites: an 'I' with a '%' before it and "64d" after it. Matches never
// overlap, since none of "I64d" is a '%'.
constexpr bool isRewrittenAt(const char* format, std::size_t length, std::size_t at) {
  return at > 0 && at + 3 < length && format[at] == 'I' && format[at - 1] == '%' &&
         format[at + 1] == '6' && format[at + 2] == '4' && format[at + 3] == 'd';
}

// The length that the library and the C library read: up to the first NUL.
// A cursor over the format as the C library sees it: each rewritten "I64d"
// of the caller's text reads as "lld". It keeps its place in both texts.
class RewrittenCursor {
 public:
  // `length` is the literal's, NUL included or not: the text ends at its
  // first NUL, found on the way (so that the text is read once).
  constexpr RewrittenCursor(const char* format, std::size_t length)
      : format_(format),
        length_(length),
        at_(0),
        inMatch_(0),
        seen_(0),
        match_(false),
        current_('\0') {
    settle();
  }

  constexpr bool atEnd() const { return at_ >= length_; }
  // The current character, '\0' at the end.
  constexpr char peek() const { return current_; }
  constexpr void advance() {
    if (atEnd()) return;
    ++seen_;
    if (match_ && ++inMatch_ < 3) {
      current_ = "lld"[inMatch_];
      return;
    }
    at_ += match_ ? 4 : 1;
    inMatch_ = 0;
    settle();
  }
  // Offset in the caller's text: of the current character, or, inside a
  // rewritten "lld", of its 'I' (the caller's text ends there after its 'd').
  constexpr std::size_t offset() const { return at_; }
  // Offset in the text that the C library sees.
  constexpr std::size_t seenOffset() const { return seen_; }

 private:
  // At a new position of the caller's text.
  constexpr void settle() {
    if (at_ < length_ && format_[at_] == '\0') length_ = at_;
    if (atEnd()) {
      match_ = false;
      current_ = '\0';
      return;
    }
    current_ = format_[at_];
    match_ = current_ == 'I' && isRewrittenAt(format_, length_, at_);
    if (match_) current_ = 'l';
  }

  const char* format_;
  std::size_t length_;
  std::size_t at_;
  std::size_t inMatch_;
  std::size_t seen_;
  bool match_;
  char current_;
};

// ---------------------------------------------------------------------------
// What the lists generate.

#define MMLIB_FORMAT_ENUMERATOR_(enumerator, ...) enumerator,

enum class Problem : unsigned char { MMLIB_FORMAT_PROBLEMS(MMLIB_FORMAT_ENUMERATOR_) };
enum class LengthModifier : unsigned char { MMLIB_FORMAT_LENGTHS(MMLIB_FORMAT_ENUMERATOR_) };
enum class Need : unsigned char { MMLIB_FORMAT_NEEDS(MMLIB_FORMAT_ENUMERATOR_) };
enum class WindowsLength : unsigned char { MMLIB_FORMAT_WINDOWS_LENGTHS(MMLIB_FORMAT_ENUMERATOR_) };
// kInteger: with its size in bytes (narrower ones count as promoted to 4);
// kCharPointer: a pointer to char, signed char or unsigned char, const or
// not, or an array of them; kObjectPointer: any other object pointer;
// kScopedEnum: an enum class, passed unpromoted; kString: a class with
// c_str(); kSmartPointer: a class with get() and operator->; kClass: any
// other class; kOther: a function or member pointer, and anything else.
enum class ArgumentKind : unsigned char { MMLIB_FORMAT_ARGUMENT_KINDS(MMLIB_FORMAT_ENUMERATOR_) };

#undef MMLIB_FORMAT_ENUMERATOR_

enum class Severity : unsigned char { kError, kWarning };

// Whether a finding offers a replacement, and how sure it is.
enum class Fix : unsigned char {
  kNoFix,
  kCertain,       // it means exactly what the caller meant
  kPerhaps,       // it is the likely meaning
  kByConversion,  // the conversion's row says
};

// What the gate's note shows beside its stop.
enum class Note : unsigned char {
  kNoNote,
  kConversionNote,  // the conversion as the C library reads it
  kFixNote,         // the conversion to write instead
  kArgumentNote,    // the argument's position and the type it takes
  kFormatEnd,       // the format's end
};

// The families of conversions that take the same arguments.
enum class Family : unsigned char {
  kUnknown,
  kInteger,
  kFloat,
  kCharacter,
  kWideCharacter,
  kText,
  kWideText,
  kPointer,
  kWritten,
  kNoArgument,
  kPercent,
};

// Why a conversion consumes an argument.
enum class Role : unsigned char { kValue, kWidth, kPrecision };

// The texts first, then the small enumerations: no padding between them.
struct ProblemRule {
  const char* rule;  // its name in the checker's output
  const char* stop;  // the gate's stop function's name
  const char* text;
  const char* help;  // why it matters and what to write instead
  Problem problem;
  Severity severity;
  Fix fix;
  Note note;
};

struct LengthRule {
  LengthModifier length;
  const char* spelling;
  std::size_t integerSize;  // of the integer an integer conversion takes
};

struct NeedRule {
  Need need;
  const char* text;
};

struct ConversionRule {
  char character;
  Family family;
  bool windows;  // whether Windows' 'I' lengths apply
};

struct ConversionLengthRule {
  Family family;
  LengthModifier length;
  Need need;        // of the value
  Problem problem;  // kNone or kLengthDoesNotApply
  LengthModifier fixLength;
  Fix fix;
};

struct WindowsLengthRule {
  WindowsLength form;
  const char* spelling;
  LengthModifier meant;
  Fix fix;
};

struct ArgumentKindRule {
  ArgumentKind kind;
  Problem mismatch;  // when it does not suit its conversion
  const char* hint;  // what to pass instead; empty when nothing better
};

// The lists as tables, in the order of their enumerations (so that a rule is
// found by its enumerator) and of their lines.
#define MMLIB_FORMAT_PROBLEM_ROW_(e, rule, severity, fix, note, stop, text, help) \
  ProblemRule{rule, #stop, text, help, Problem::e, Severity::severity, Fix::fix, Note::note},
#define MMLIB_FORMAT_LENGTH_ROW_(e, spelling, type) \
  LengthRule{LengthModifier::e, spelling, sizeof(type)},
#define MMLIB_FORMAT_NEED_ROW_(e, text, type) NeedRule{Need::e, text},
#define MMLIB_FORMAT_CONVERSION_ROW_(character, spelling, family, windows) \
  ConversionRule{character, Family::family, windows},
#define MMLIB_FORMAT_CONVERSION_LENGTH_ROW_(family, length, need, problem, fixLength, fix) \
  ConversionLengthRule{Family::family,   LengthModifier::length,    Need::need,            \
                       Problem::problem, LengthModifier::fixLength, Fix::fix},
#define MMLIB_FORMAT_WINDOWS_LENGTH_ROW_(e, spelling, meant, fix) \
  WindowsLengthRule{WindowsLength::e, spelling, LengthModifier::meant, Fix::fix},
#define MMLIB_FORMAT_ARGUMENT_KIND_ROW_(e, mismatch, hint, stop) \
  ArgumentKindRule{ArgumentKind::e, Problem::mismatch, hint},

constexpr ProblemRule kProblems[] = {MMLIB_FORMAT_PROBLEMS(MMLIB_FORMAT_PROBLEM_ROW_)};
constexpr LengthRule kLengths[] = {MMLIB_FORMAT_LENGTHS(MMLIB_FORMAT_LENGTH_ROW_)};
constexpr NeedRule kNeeds[] = {MMLIB_FORMAT_NEEDS(MMLIB_FORMAT_NEED_ROW_)};
constexpr ConversionRule kConversions[] = {MMLIB_FORMAT_CONVERSIONS(MMLIB_FORMAT_CONVERSION_ROW_)};
constexpr ConversionLengthRule kConversionLengths[] = {
    MMLIB_FORMAT_CONVERSION_LENGTHS(MMLIB_FORMAT_CONVERSION_LENGTH_ROW_)};
constexpr WindowsLengthRule kWindowsLengths[] = {
    MMLIB_FORMAT_WINDOWS_LENGTHS(MMLIB_FORMAT_WINDOWS_LENGTH_ROW_)};
constexpr ArgumentKindRule kArgumentKinds[] = {
    MMLIB_FORMAT_ARGUMENT_KINDS(MMLIB_FORMAT_ARGUMENT_KIND_ROW_)};

#undef MMLIB_FORMAT_PROBLEM_ROW_
#undef MMLIB_FORMAT_LENGTH_ROW_
#undef MMLIB_FORMAT_NEED_ROW_
#undef MMLIB_FORMAT_CONVERSION_ROW_
#undef MMLIB_FORMAT_CONVERSION_LENGTH_ROW_
#undef MMLIB_FORMAT_WINDOWS_LENGTH_ROW_
#undef MMLIB_FORMAT_ARGUMENT_KIND_ROW_

constexpr std::size_t kLengthCount = sizeof kLengths / sizeof kLengths[0];

constexpr const ProblemRule& ruleOf(Problem problem) {
  return kProblems[static_cast<std::size_t>(problem)];
}
constexpr const LengthRule& ruleOf(LengthModifier length) {
  return kLengths[static_cast<std::size_t>(length)];
}
constexpr const NeedRule& ruleOf(Need need) { return kNeeds[static_cast<std::size_t>(need)]; }
constexpr const ArgumentKindRule& ruleOf(ArgumentKind kind) {
  return kArgumentKinds[static_cast<std::size_t>(kind)];
}

// The conversion characters by their code, so that reading one costs a step.
struct ConversionTable {
  Family family[128];
  bool windows[128];
};
constexpr ConversionTable makeConversionTable() {
  ConversionTable table{};
  for (const ConversionRule& rule : kConversions) {
    table.family[static_cast<unsigned char>(rule.character)] = rule.family;
    table.windows[static_cast<unsigned char>(rule.character)] = rule.windows;
  }
  return table;
}
constexpr ConversionTable kConversionTable = makeConversionTable();

// The family of a conversion character; kUnknown for one glibc does not know.
constexpr Family familyOf(char character) {
  const unsigned char code = static_cast<unsigned char>(character);
  return code < 128 ? kConversionTable.family[code] : Family::kUnknown;
}

constexpr bool takesWindowsLengths(char character) {
  const unsigned char code = static_cast<unsigned char>(character);
  return code < 128 && kConversionTable.windows[code];
}

constexpr bool takesLengths(Family family) {
  return family >= Family::kInteger && family <= Family::kPointer;
}

// The row of a family that takes lengths (takesLengths()), with a length:
// the rows stand family by family, each in the order of the lengths.
constexpr const ConversionLengthRule& ruleOf(Family family, LengthModifier length) {
  return kConversionLengths[(static_cast<std::size_t>(family) -
                             static_cast<std::size_t>(Family::kInteger)) *
                                kLengthCount +
                            static_cast<std::size_t>(length)];
}

constexpr Need integerNeed(std::size_t size) {
  return size == 8 ? Need::kInteger64 : Need::kInteger32;
}

// The lists hold together: each table in the order of its enumeration, and
// each integer row's need the size of its length's type on this target.
constexpr bool listsHoldTogether() {
  for (std::size_t i = 0; i < sizeof kProblems / sizeof kProblems[0]; ++i) {
    if (static_cast<std::size_t>(kProblems[i].problem) != i) return false;
  }
  for (std::size_t i = 0; i < kLengthCount; ++i) {
    if (static_cast<std::size_t>(kLengths[i].length) != i) return false;
  }
  for (std::size_t i = 0; i < sizeof kNeeds / sizeof kNeeds[0]; ++i) {
    if (static_cast<std::size_t>(kNeeds[i].need) != i) return false;
  }
  for (std::size_t i = 0; i < sizeof kArgumentKinds / sizeof kArgumentKinds[0]; ++i) {
    if (static_cast<std::size_t>(kArgumentKinds[i].kind) != i) return false;
  }
  if (sizeof kConversionLengths / sizeof kConversionLengths[0] !=
      (static_cast<std::size_t>(Family::kPointer) - static_cast<std::size_t>(Family::kInteger) +
       1) *
          kLengthCount) {
    return false;
  }
  for (std::size_t i = 0; i < sizeof kConversionLengths / sizeof kConversionLengths[0]; ++i) {
    const ConversionLengthRule& rule = kConversionLengths[i];
    if (&ruleOf(rule.family, rule.length) != &kConversionLengths[i]) return false;
    // The bare "%d" is read straight from its row: without a length, no
    // row has a problem.
    if (rule.length == LengthModifier::kNone && rule.problem != Problem::kNone) return false;
    if (rule.family == Family::kInteger &&
        rule.need != integerNeed(ruleOf(rule.length).integerSize)) {
      return false;
    }
  }
  return true;
}
static_assert(listsHoldTogether(), "the format dialect's lists disagree");

// Room for a replacement conversion; a longer one is not offered.
constexpr std::size_t kFixCapacity = 32;

struct Slot {
  Need need;
  Role role;
  std::size_t number;  // its "n$" (1-based); 0 when the conversion does not number it
};

struct Conversion {
  std::size_t offset;      // of its '%' in the caller's format
  std::size_t length;      // as the caller wrote it
  std::size_t seenOffset;  // the same in the format the C library sees
  std::size_t seenLength;
  char specifier;  // the conversion character; '\0' when the format ends first
  LengthModifier lengthModifier;
  bool localeDigitsFlag;  // glibc's 'I' flag
  Slot slots[3];          // the arguments it consumes, in order ('*' width, '.*' precision, value)
  std::size_t slotCount;
  Problem problem;         // kNone for a sound conversion
  char fix[kFixCapacity];  // the conversion to write instead, NUL-terminated; empty when none
  std::size_t fixLength;
  bool fixCertain;  // whether the fix means exactly what the caller meant
};

namespace detail {

constexpr bool isFlag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\'';
}

// The reading below works on the caller's text by index, with the rewrite
// applied where it can happen: a rewritten "I64d" follows a '%', so inside a
// conversion it can only be the whole of "%I64d" (which reads as "%lld"),
// and between conversions only the text after a "%%". This keeps the number
// of steps per character small, which is what a compile-time check costs.

// The character at `i`, '\0' past the end.
constexpr char charAt(const char* format, std::size_t length, std::size_t i) {
  return i < length ? format[i] : '\0';
}

// Past the digits from `i`.
constexpr std::size_t skipDigits(const char* format, std::size_t length, std::size_t i) {
  while (i < length && format[i] >= '0' && format[i] <= '9') ++i;
  return i;
}

// A number above any argument's (it saturates there: no overflow).
constexpr std::size_t kNumberCeiling = 1000000;

// Past a positional "n$" at `i`, with n in `number`; `i` (and number 0) when
// there is none. "0$" reads as number kNumberCeiling: no argument has it.
constexpr std::size_t readPositional(const char* format, std::size_t length, std::size_t i,
                                     std::size_t& number) {
  number = 0;
  std::size_t value = 0;
  const std::size_t digits = skipDigits(format, length, i);
  if (digits == i || charAt(format, length, digits) != '$') return i;
  for (std::size_t at = i; at < digits; ++at) {
    value = value * 10 + static_cast<std::size_t>(format[at] - '0');
    if (value >= kNumberCeiling) value = kNumberCeiling;
  }
  number = value == 0 ? kNumberCeiling : value;
  return digits + 1;
}

constexpr void addSlot(Conversion& out, Need need, Role role, std::size_t number) {
  out.slots[out.slotCount].need = need;
  out.slots[out.slotCount].role = role;
  out.slots[out.slotCount].number = number;
  ++out.slotCount;
}

// Reads a length modifier at `i`; returns the index after it.
constexpr std::size_t readLength(const char* format, std::size_t length, std::size_t i,
                                 LengthModifier& out) {
  const char c = charAt(format, length, i);
  const char next = charAt(format, length, i + 1);
  switch (c) {
    case 'h':
      out = next == 'h' ? LengthModifier::kHH : LengthModifier::kH;
      return next == 'h' ? i + 2 : i + 1;
    case 'l':
      out = next == 'l' ? LengthModifier::kLL : LengthModifier::kL;
      return next == 'l' ? i + 2 : i + 1;
    case 'L':
      out = LengthModifier::kBigL;
      return i + 1;
    case 'q':
      out = LengthModifier::kQ;
      return i + 1;
    case 'j':
      out = LengthModifier::kJ;
      return i + 1;
    case 'z':
    case 'Z':
      out = LengthModifier::kZ;
      return i + 1;
    case 't':
      out = LengthModifier::kT;
      return i + 1;
    default:
      out = LengthModifier::kNone;
      return i;
  }
}

// Appends text to the fix, or marks it as not offered when it does not fit.
class FixWriter {
 public:
  constexpr explicit FixWriter(Conversion& out) : out_(out), fits_(true) { out_.fixLength = 0; }
  constexpr void put(char ch) {
    if (out_.fixLength + 1 >= kFixCapacity) {
      fits_ = false;
      return;
    }
    out_.fix[out_.fixLength++] = ch;
    out_.fix[out_.fixLength] = '\0';
  }
  constexpr void put(const char* text) {
    while (*text != '\0') put(*text++);
  }
  // The caller's characters [from, to), less any 'I' when `dropI`.
  constexpr void copy(const char* format, std::size_t from, std::size_t to, bool dropI = false) {
    for (std::size_t i = from; i < to; ++i) {
      if (!dropI || format[i] != 'I') put(format[i]);
    }
  }
  constexpr void finish(Fix fix) {
    if (!fits_) {
      out_.fixLength = 0;
      out_.fix[0] = '\0';
      out_.fixCertain = false;
      return;
    }
    out_.fixCertain = fix == Fix::kCertain;
  }

 private:
  Conversion& out_;
  bool fits_;
};

// The fix that writes the caller's text of [start, end) with the characters
// of [skipFrom, skipTo) replaced by `replacement`.
constexpr void setFix(Conversion& out, const char* format, std::size_t start, std::size_t skipFrom,
                      std::size_t skipTo, std::size_t end, const char* replacement, Fix fix) {
  FixWriter w(out);
  w.copy(format, start, skipFrom);
  w.put(replacement);
  w.copy(format, skipTo, end);
  w.finish(fix);
}

// Clears what reading a conversion sets, without building a new one.
constexpr void reset(Conversion& out, std::size_t offset, std::size_t seenOffset) {
  out.offset = offset;
  out.length = 0;
  out.seenOffset = seenOffset;
  out.seenLength = 0;
  out.specifier = '\0';
  out.lengthModifier = LengthModifier::kNone;
  out.localeDigitsFlag = false;
  out.slotCount = 0;
  out.problem = Problem::kNone;
  out.fix[0] = '\0';
  out.fixLength = 0;
  out.fixCertain = false;
}

// Whether `spelling` stands at `i`.
constexpr bool spelledAt(const char* format, std::size_t length, std::size_t i,
                         const char* spelling) {
  for (; *spelling != '\0'; ++spelling, ++i) {
    if (charAt(format, length, i) != *spelling) return false;
  }
  return true;
}

constexpr std::size_t spellingLength(const char* spelling) {
  std::size_t n = 0;
  while (spelling[n] != '\0') ++n;
  return n;
}

// The Windows reading of the conversion whose '%' is at `start`: flags,
// width, precision, then one of Windows' 'I' lengths, then a conversion
// that takes them. When it matches, fills `out` (reset) with what the
// caller meant and the fix, and returns true.
constexpr bool readWindowsForm(const char* format, std::size_t length, std::size_t start,
                               Conversion& out) {
  std::size_t i = start + 1;
  while (isFlag(charAt(format, length, i))) ++i;
  const bool widthStar = charAt(format, length, i) == '*';
  i = widthStar ? i + 1 : skipDigits(format, length, i);
  bool precisionStar = false;
  if (charAt(format, length, i) == '.') {
    precisionStar = charAt(format, length, i + 1) == '*';
    i = precisionStar ? i + 2 : skipDigits(format, length, i + 1);
  }
  const std::size_t lengthFrom = i;
  for (const WindowsLengthRule& form : kWindowsLengths) {
    if (!spelledAt(format, length, lengthFrom, form.spelling)) continue;
    const std::size_t at = lengthFrom + spellingLength(form.spelling);
    if (!takesWindowsLengths(charAt(format, length, at))) continue;
    out.specifier = format[at];
    if (widthStar) addSlot(out, Need::kInteger32, Role::kWidth, 0);
    if (precisionStar) addSlot(out, Need::kInteger32, Role::kPrecision, 0);
    addSlot(out, ruleOf(Family::kInteger, form.meant).need, Role::kValue, 0);
    out.length = at + 1 - start;
    out.seenLength = out.length;
    out.lengthModifier = form.meant;
    out.localeDigitsFlag = true;
    out.problem = Problem::kWindowsForm;
    setFix(out, format, start, lengthFrom, at, at + 1, ruleOf(form.meant).spelling, form.fix);
    return true;
  }
  return false;
}

// Where the parts of a conversion stand in the caller's text, for its fix.
struct Spans {
  const char* format;
  std::size_t start;       // the '%'
  std::size_t lengthFrom;  // the length modifier
  std::size_t lengthTo;
  std::size_t end;  // after the conversion character
};

// The conversion's value and its problem, from the rules of its family.
constexpr Problem classify(Conversion& out, const Spans& at, std::size_t number, bool options) {
  const char specifier = out.specifier;
  if (specifier == '\0') return Problem::kIncomplete;
  const Family family = familyOf(specifier);
  if (takesLengths(family)) {
    const ConversionLengthRule& rule = ruleOf(family, out.lengthModifier);
    addSlot(out, rule.need, Role::kValue, number);
    if (rule.problem != Problem::kNone) {
      setFix(out, at.format, at.start, at.lengthFrom, at.lengthTo, at.end,
             ruleOf(rule.fixLength).spelling, rule.fix);
    }
    return rule.problem;
  }
  switch (family) {
    case Family::kWritten:
      addSlot(out, Need::kWritten, Role::kValue, number);
      return Problem::kWritesMemory;
    case Family::kNoArgument:
      // glibc counts its number as an argument whose type nothing gives, and
      // its printf then fails: a gap.
      return number != 0 ? Problem::kMisnumbered : Problem::kNone;
    case Family::kPercent:
      if (!options) return Problem::kNone;
      setFix(out, "%%", 0, 2, 2, 2, "", Fix::kPerhaps);
      return Problem::kPercentWithOptions;
    default:
      return Problem::kUnknownConversion;  // its '*' arguments are consumed all the same
  }
}

// Reads a '*' width or precision at `i` (its '*'), with a positional
// "n$" after it; returns the index after it.
constexpr std::size_t readStar(const char* format, std::size_t length, std::size_t i, Role role,
                               Conversion& out) {
  std::size_t number = 0;
  const std::size_t after = readPositional(format, length, i + 1, number);
  addSlot(out, Need::kInteger32, role, number);
  return after;
}

// Whether a character right after the '%' is the conversion itself: a
// letter that starts no length modifier and is not glibc's 'I' flag.
constexpr bool isBareSpecifier(char first) {
  return ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) && first != 'h' &&
         first != 'l' && first != 'L' && first != 'q' && first != 'j' && first != 'z' &&
         first != 'Z' && first != 't' && first != 'I';
}

// Most conversions are a bare character ("%d", "%s"): read straight to it.
// False when the conversion has flags, a width, a precision or a length.
constexpr bool readBareConversion(const char* format, std::size_t length, std::size_t start,
                                  Conversion& out) {
  const char first = charAt(format, length, start + 1);
  if (!isBareSpecifier(first)) return false;
  out.specifier = first;
  out.length = 2;
  out.seenLength = 2;
  const Family family = familyOf(first);
  if (takesLengths(family)) {  // without a length, a row has no problem
    out.slots[0] = Slot{ruleOf(family, LengthModifier::kNone).need, Role::kValue, 0};
    out.slotCount = 1;
    return true;
  }
  const Spans at{format, start, start + 1, start + 1, start + 2};
  out.problem = classify(out, at, 0, false);
  return true;
}

// Reads an optional width and precision ('*' and ".*" take int arguments)
// from `i`; returns where the text goes on.
constexpr std::size_t readWidthAndPrecision(const char* format, std::size_t length, std::size_t i,
                                            Conversion& out) {
  if (charAt(format, length, i) == '*') {
    i = readStar(format, length, i, Role::kWidth, out);
  } else {
    i = skipDigits(format, length, i);
  }
  if (charAt(format, length, i) == '.') {
    if (charAt(format, length, i + 1) == '*') {
      i = readStar(format, length, i + 1, Role::kPrecision, out);
    } else {
      i = skipDigits(format, length, i + 1);
    }
  }
  return i;
}

// Past the flags from `i` (glibc's 'I' among them); `sawI` says whether it
// was.
constexpr std::size_t skipFlags(const char* format, std::size_t length, std::size_t i, bool& sawI) {
  for (char c = charAt(format, length, i); isFlag(c) || c == 'I'; c = charAt(format, length, ++i)) {
    sawI = sawI || c == 'I';
  }
  return i;
}

// Reads the conversion whose '%' is at `start` (in the caller's text; the
// C library's text is at `seenStart`) as glibc reads it, or as Windows meant
// it for an 'I' length. Fills `out`; its length says where the text goes on.
constexpr void readConversion(const char* format, std::size_t length, std::size_t start,
                              std::size_t seenStart, Conversion& out) {
  reset(out, start, seenStart);
  if (isRewrittenAt(format, length, start + 1)) {  // "%I64d", which reads as "%lld"
    out.specifier = 'd';
    out.lengthModifier = LengthModifier::kLL;
    addSlot(out, ruleOf(Family::kInteger, LengthModifier::kLL).need, Role::kValue, 0);
    out.length = 5;
    out.seenLength = 4;
    return;
  }
  if (readBareConversion(format, length, start, out)) return;
  std::size_t number = 0;
  const std::size_t flagsFrom = readPositional(format, length, start + 1, number);
  bool sawI = false;
  std::size_t i = skipFlags(format, length, flagsFrom, sawI);
  i = readWidthAndPrecision(format, length, i, out);
  if (number == 0 && (sawI || charAt(format, length, i) == 'I')) {
    reset(out, start, seenStart);
    if (readWindowsForm(format, length, start, out)) return;
    reset(out, start, seenStart);  // no Windows length: read it as glibc does, below
    i = readWidthAndPrecision(format, length, skipFlags(format, length, flagsFrom, sawI), out);
  }
  out.localeDigitsFlag = sawI;
  const bool options = i != start + 1;
  Spans at{format, start, i, 0, 0};
  i = readLength(format, length, i, out.lengthModifier);
  at.lengthTo = i;
  out.specifier = charAt(format, length, i);
  at.end = out.specifier == '\0' ? i : i + 1;
  out.length = at.end - start;
  out.seenLength = out.length;
  out.problem = classify(out, at, number, options || i != at.lengthFrom);
  if (out.problem == Problem::kNone && out.localeDigitsFlag) {
    // A Windows form that is none ("%I6d"), or glibc's own flag.
    if (takesWindowsLengths(out.specifier)) {
      out.problem = Problem::kWindowsForm;
    } else {
      out.problem = Problem::kLocaleDigitsFlag;
      FixWriter w(out);
      w.copy(format, start, at.end, true);
      w.finish(Fix::kPerhaps);
    }
  }
  // "%%I64d": the channel rewrites the "I64d" after it all the same.
  if (out.problem == Problem::kNone && familyOf(out.specifier) == Family::kPercent &&
      isRewrittenAt(format, length, at.end)) {
    out.problem = Problem::kRewrittenAfterPercent;
  }
}

}  // namespace detail

// Yields each conversion of a format in turn, "%%" included.
class ConversionReader {
 public:
  constexpr ConversionReader(const char* format, std::size_t length)
      : format_(format), length_(length), at_(0), seen_(0) {}

  // The next conversion; false when there is none left.
  constexpr bool next(Conversion& out) {
    const char* const chars = format_;
    std::size_t end = length_;
    std::size_t at = at_;
    std::size_t seen = seen_;
    // The text up to the next '%': one step a character, three for the four
    // of a rewritten "I64d" (after a "%%").
#if defined(__has_builtin)
#if __has_builtin(__builtin_char_memchr)
    // Clang finds them at compile time without a step per character, which
    // is most of what a compile-time check of a format costs. Between two
    // '%' only the first character can start a rewrite.
    if (at < end) {
      const std::size_t rest = end - at;
      const char* const nul = __builtin_char_memchr(chars + at, '\0', rest);
      const std::size_t text = nul == nullptr ? rest : static_cast<std::size_t>(nul - chars) - at;
      const char* const percent = __builtin_char_memchr(chars + at, '%', text);
      const std::size_t to =
          percent == nullptr ? at + text : static_cast<std::size_t>(percent - chars);
      if (nul != nullptr) end = at + text;
      seen += to - at;
      if (isRewrittenAt(chars, end, at)) --seen;
      at = to;
    }
#endif
#endif
    while (at < end) {
      const char c = chars[at];
      if (c == '%') break;
      if (c == '\0') {
        end = at;
        break;
      }
      if (c == 'I' && isRewrittenAt(chars, end, at)) {
        at += 4;
        seen += 3;
      } else {
        ++at;
        ++seen;
      }
    }
    length_ = end;
    if (at >= end) {
      at_ = at;
      seen_ = seen;
      return false;
    }
    detail::readConversion(chars, end, at, seen, out);
    // Every conversion holds at least its '%': the reader always moves on.
    at_ = at + (out.length > 0 ? out.length : 1);
    seen_ = seen + out.seenLength;
    return true;
  }

  // The text's length (up to its first NUL) once next() has returned false;
  // before, the length it was given.
  constexpr std::size_t length() const { return length_; }

 private:
  const char* format_;
  std::size_t length_;
  std::size_t at_;
  std::size_t seen_;
};

// Writes the conversion as the C library sees it (NUL-terminated, cut to
// capacity); returns its length.
constexpr std::size_t seenText(const char* format, std::size_t length, const Conversion& conversion,
                               char* out, std::size_t capacity) {
  RewrittenCursor c(format, length);
  while (!c.atEnd() && c.seenOffset() < conversion.seenOffset) c.advance();
  std::size_t n = 0;
  while (!c.atEnd() && c.seenOffset() < conversion.seenOffset + conversion.seenLength &&
         n + 1 < capacity) {
    out[n++] = c.peek();
    c.advance();
  }
  if (capacity > 0) out[n] = '\0';
  return n;
}

// ---------------------------------------------------------------------------
// Arguments, as both users describe them after the default promotions.

struct Argument {
  ArgumentKind kind;
  std::size_t size;      // for kInteger: bytes
  const char* typeName;  // as the user's code spells it, for messages; may be empty
};

struct Finding {
  Severity severity;
  Problem problem;
  std::size_t argument;  // 1-based position among the arguments after the format; 0 for none
  std::size_t offset;    // the conversion (or the first unused argument's place: the format's end)
  std::size_t length;    //   in the caller's format
  std::size_t seenOffset;  // the conversion in the format the C library sees
  std::size_t seenLength;
  Need expected;  // for kWrongType, kClassArgument, kMissingArgument
  Role role;
  const char* actualType;  // the argument's type name, for kWrongType and kClassArgument
  const char* hint;        // what to pass instead, e.g. ".c_str()"; empty when none
  char fix[kFixCapacity];  // the conversion to write instead; empty when none
  std::size_t fixLength;
  bool fixCertain;
  char specifier;  // the conversion's character and length modifier, as the C library reads them
  LengthModifier lengthModifier;
};

// Whether an argument of `argument` suits a conversion's `need`.
constexpr bool accepts(Need need, const Argument& argument) {
  const std::size_t size = argument.size < 4 ? 4 : argument.size;
  switch (need) {
    case Need::kInteger32:
      return argument.kind == ArgumentKind::kInteger && size == 4;
    case Need::kInteger64:
      return argument.kind == ArgumentKind::kInteger && size == 8;
    case Need::kDouble:
      return argument.kind == ArgumentKind::kDouble;
    case Need::kLongDouble:
      return argument.kind == ArgumentKind::kLongDouble;
    case Need::kCharPointer:
      return argument.kind == ArgumentKind::kCharPointer;
    case Need::kWideCharPointer:
      return argument.kind == ArgumentKind::kWideCharPointer;
    case Need::kObjectPointer:
      return argument.kind == ArgumentKind::kCharPointer ||
             argument.kind == ArgumentKind::kWideCharPointer ||
             argument.kind == ArgumentKind::kObjectPointer ||
             argument.kind == ArgumentKind::kNullPointer;
    case Need::kWritten:
      return true;
  }
  return false;
}

// The text of a need, for messages: a '*' always takes an int.
constexpr const char* needText(Need need, Role role) {
  return role == Role::kValue ? ruleOf(need).text : "int";
}

// What to pass instead of an argument of this kind; empty when nothing better.
constexpr const char* hintFor(ArgumentKind kind) { return ruleOf(kind).hint; }

constexpr Severity severityOf(Problem problem) { return ruleOf(problem).severity; }

// The short text of a problem.
constexpr const char* problemText(Problem problem) { return ruleOf(problem).text; }

// The length a Checker reads of a literal's `length` characters: NULs at
// its very end hide no text (and one is the literal's own, when a caller
// passes sizeof), so they are not "a NUL in the format".
constexpr std::size_t withoutTrailingNuls(const char* format, std::size_t length) {
  while (length > 0 && format[length - 1] == '\0') --length;
  return length;
}

// Checks a call's arguments against its format and yields every finding, in
// the order of the format: a conversion's own problem, then each of its
// arguments; the extra arguments and a NUL inside the literal last.
// `length` is the literal's, with or without its terminating NUL.
// A format that numbers its arguments ("%2$s %1$d") has each numbered
// conversion and '*' checked against the argument of its number, as glibc
// reads it; one that mixes numbered and unnumbered ones, or skips a number,
// is refused and its arguments are not checked further.
class Checker {
 public:
  constexpr Checker(const char* format, std::size_t length, const Argument* arguments,
                    std::size_t count)
      : length_(withoutTrailingNuls(format, length)),
        reader_(format, length_),
        arguments_(arguments),
        count_(count),
        used_(0),
        slot_(0),
        highest_(0),
        numbers_{},
        numbering_(Numbering::kUndecided),
        pending_(false),
        missingReported_(false),
        argumentsChecked_(true),
        tailDone_(false),
        nulDone_(false),
        current_() {}

  constexpr bool next(Finding& out) {
    for (;;) {
      if (pending_) {
        pending_ = false;
        if (reportConversion(out)) return true;
      }
      while (argumentsChecked_ && slot_ < current_.slotCount) {
        if (checkSlot(current_.slots[slot_++], out)) return true;
      }
      if (reader_.next(current_)) {
        slot_ = 0;
        pending_ = true;
        continue;
      }
      return reportTail(out);
    }
  }

 private:
  enum class Numbering : unsigned char { kUndecided, kSequential, kNumbered };
  // The numbers whose use is recorded for the gap check; a number above is
  // checked against its argument all the same.
  static constexpr std::size_t kNumbersTracked = 256;

  // The current conversion's own problem.
  constexpr bool reportConversion(Finding& out) {
    if (current_.problem == Problem::kNone) return false;
    fill(out, current_.problem);
    copyFix(out);
    if (current_.problem == Problem::kRewrittenAfterPercent) {
      // The "I64d" after the "%%", read as "lld".
      out.offset = current_.offset + current_.length;
      out.length = 4;
      out.seenOffset = current_.seenOffset + current_.seenLength;
      out.seenLength = 3;
    }
    return true;
  }

  // The next argument against one slot of the current conversion.
  constexpr bool checkSlot(Slot s, Finding& out) {
    std::size_t position = 0;
    if (s.number == 0 && numbering_ != Numbering::kNumbered) {  // the common case
      numbering_ = Numbering::kSequential;
      position = ++used_;
    } else {
      if (numbering_ == Numbering::kUndecided) numbering_ = Numbering::kNumbered;
      if (s.number == 0 || numbering_ != Numbering::kNumbered ||
          s.number >= detail::kNumberCeiling) {
        argumentsChecked_ = false;
        fill(out, Problem::kMisnumbered);
        return true;
      }
      position = s.number;
      if (position <= kNumbersTracked) {
        numbers_[(position - 1) / 64] |= 1ULL << ((position - 1) % 64);
      }
      if (position > highest_) highest_ = position;
    }
    if (position > count_) {
      if (missingReported_) return false;
      missingReported_ = true;
      fill(out, Problem::kMissingArgument);
      out.argument = position;
      out.expected = s.need;
      out.role = s.role;
      return true;
    }
    const Argument& a = arguments_[position - 1];
    if (accepts(s.need, a)) return false;
    fill(out, ruleOf(a.kind).mismatch);
    out.argument = position;
    out.expected = s.need;
    out.role = s.role;
    out.actualType = a.typeName;
    out.hint = hintFor(a.kind);
    return true;
  }

  // After the last conversion: a number skipped, unused arguments, then a
  // NUL in the text.
  constexpr bool reportTail(Finding& out) {
    if (!tailDone_) {
      tailDone_ = true;
      const bool numbered = numbering_ == Numbering::kNumbered;
      const std::size_t consumed = numbered ? highest_ : used_;
      if (argumentsChecked_ && numbered) {
        for (std::size_t n = 1; n <= highest_ && n <= kNumbersTracked; ++n) {
          if ((numbers_[(n - 1) / 64] >> ((n - 1) % 64) & 1U) != 0) continue;
          fill(out, Problem::kMisnumbered);
          atEnd(out, reader_.length());
          out.argument = n;
          return true;
        }
      }
      if (argumentsChecked_ && consumed < count_) {
        fill(out, Problem::kExtraArguments);
        atEnd(out, reader_.length());
        out.argument = consumed + 1;
        out.actualType = arguments_[consumed].typeName;
        return true;
      }
    }
    if (!nulDone_) {
      nulDone_ = true;
      if (reader_.length() < length_) {
        fill(out, Problem::kEmbeddedNul);
        atEnd(out, reader_.length());
        return true;
      }
    }
    return false;
  }

  static constexpr void atEnd(Finding& out, std::size_t offset) {
    out.offset = offset;
    out.length = 0;
    out.seenOffset = 0;
    out.seenLength = 0;
  }

  constexpr void fill(Finding& out, Problem problem) const {
    out.argument = 0;
    out.expected = Need::kInteger32;
    out.role = Role::kValue;
    out.fixLength = 0;
    out.fixCertain = false;
    out.severity = severityOf(problem);
    out.problem = problem;
    out.offset = current_.offset;
    out.length = current_.length;
    out.seenOffset = current_.seenOffset;
    out.seenLength = current_.seenLength;
    out.specifier = current_.specifier;
    out.lengthModifier = current_.lengthModifier;
    out.actualType = "";
    out.hint = "";
    out.fix[0] = '\0';
  }
  constexpr void copyFix(Finding& out) const {
    for (std::size_t i = 0; i <= current_.fixLength && i < kFixCapacity; ++i) {
      out.fix[i] = current_.fix[i];
    }
    out.fixLength = current_.fixLength;
    out.fixCertain = current_.fixCertain;
  }

  std::size_t length_;
  ConversionReader reader_;
  const Argument* arguments_;
  std::size_t count_;
  std::size_t used_;  // arguments consumed in order
  std::size_t slot_;
  std::size_t highest_;  // the highest number of a numbered format
  std::uint64_t numbers_[kNumbersTracked / 64];
  Numbering numbering_;
  bool pending_;
  bool missingReported_;
  bool argumentsChecked_;
  bool tailDone_;
  bool nulDone_;
  Conversion current_;
};

namespace detail {

// The index of the first `ch` in [from, to), or `to`. Clang finds it at
// compile time without a step per character, which is most of what a
// compile-time check of a plain format costs.
constexpr std::size_t find(const char* text, std::size_t from, std::size_t to, char ch) {
#if defined(__has_builtin) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#if __has_builtin(__builtin_is_constant_evaluated)
  // At run time (the gate's check of a format that is not a literal), eight
  // characters a step, inline: most formats are short, and a call of
  // memchr() per conversion costs more than the search.
  if (!__builtin_is_constant_evaluated()) {
    // (g++ 12 warns of the word read for a text shorter than a word, on the
    // path that the loop's own bound excludes.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(ch);
    for (; from + 8 <= to; from += 8) {
      std::uint64_t word = 0;
      __builtin_memcpy(&word, text + from, 8);
      const std::uint64_t x = word ^ pattern;
      // The lowest byte of x that is zero is the first match (little-endian).
      const std::uint64_t zero = (x - kOnes) & ~x & (kOnes << 7);
      if (zero != 0) return from + static_cast<std::size_t>(__builtin_ctzll(zero) / 8);
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    while (from < to && text[from] != ch) ++from;
    return from;
  }
#endif
#endif
#if defined(__has_builtin)
#if __has_builtin(__builtin_char_memchr)
  if (from >= to) return to;
  const char* const found = __builtin_char_memchr(text + from, ch, to - from);
  return found == nullptr ? to : static_cast<std::size_t>(found - text);
#endif
#endif
  while (from < to && text[from] != ch) ++from;
  return from;
}

// The quick reading's table: for each length and each character code, the
// need of the conversion that the character ends, plus one, where that
// conversion's row with that length has no problem; 0 for any other
// character (and a code of 128 or more is none of them). Made from the
// lists, as every table here.
struct QuickTable {
  unsigned char needPlusOne[kLengthCount][128];
};
constexpr QuickTable makeQuickTable() {
  QuickTable table{};
  for (const ConversionRule& rule : kConversions) {
    if (!takesLengths(rule.family)) continue;
    for (std::size_t length = 0; length < kLengthCount; ++length) {
      const ConversionLengthRule& row = ruleOf(rule.family, static_cast<LengthModifier>(length));
      if (row.problem != Problem::kNone) continue;
      table.needPlusOne[length][static_cast<unsigned char>(rule.character)] =
          static_cast<unsigned char>(static_cast<unsigned>(row.need) + 1);
    }
  }
  return table;
}
constexpr QuickTable kQuickTable = makeQuickTable();

}  // namespace detail

// True when a call certainly has no error, on a quick reading that most
// calls take: each conversion a bare one ("%d", "%s"), a "%%", a rewritten
// "%I64d" or one with flags, digits and a length whose row has no problem,
// and its argument one that suits it. False says nothing: firstError()
// tells. The gate's check runs it for every call at compile time, where a
// step costs the compiler's evaluator far more than it costs at run time:
// the text between conversions is skipped by a search, and a conversion is
// read with a lookup of the quick table and few calls.
// Inlined where it runs, so that a gated call's argument list, known where
// it is compiled, folds into the reading. One function, not a helper per
// step: each call costs the compile-time evaluator more than its branches.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((always_inline))
#endif
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
constexpr bool plainlySound(const char* format, std::size_t length, const Argument* arguments,
                            std::size_t count) {
  // A NUL reads as any character that is not part of a conversion: a
  // conversion cut by one is left to the Checker, and one after it can only
  // ask for more arguments than the C library reads.
  using detail::find;
  using detail::kQuickTable;
  const std::size_t end = length;
  std::size_t used = 0;
  for (std::size_t at = find(format, 0, end, '%'); at < end; at = find(format, at, end, '%')) {
    std::size_t i = at + 1;
    unsigned code = i < end ? static_cast<unsigned char>(format[i]) : 0U;
    unsigned needPlusOne = code < 128 ? kQuickTable.needPlusOne[0][code] : 0U;
    if (needPlusOne == 0 && code == '%') {
      // "%%" takes no argument, and a rewritten "I64d" after it is only a
      // warning.
      at += 2;
      continue;
    }
    if (needPlusOne == 0 && isRewrittenAt(format, end, i)) {
      needPlusOne = static_cast<unsigned>(ruleOf(Family::kInteger, LengthModifier::kLL).need) + 1;
      i += 3;
    } else if (needPlusOne == 0) {
      // Flags, a width and a precision of digits, and a length its row
      // takes; a '*', an "n$", an 'I' or a '%' with options goes to the
      // Checker.
      while (detail::isFlag(static_cast<char>(code))) {
        code = ++i < end ? static_cast<unsigned char>(format[i]) : 0U;
      }
      while (code >= '0' && code <= '9') {
        code = ++i < end ? static_cast<unsigned char>(format[i]) : 0U;
      }
      if (code == '.') {
        do {
          code = ++i < end ? static_cast<unsigned char>(format[i]) : 0U;
        } while (code >= '0' && code <= '9');
      }
      LengthModifier modifier = LengthModifier::kNone;
      i = detail::readLength(format, end, i, modifier);
      code = i < end ? static_cast<unsigned char>(format[i]) : 0U;
      needPlusOne =
          code < 128 ? kQuickTable.needPlusOne[static_cast<std::size_t>(modifier)][code] : 0U;
      if (needPlusOne == 0) return false;
    }
    if (used == count || !accepts(static_cast<Need>(needPlusOne - 1), arguments[used])) {
      return false;
    }
    ++used;
    at = i + 1;
  }
  return true;
}

// The first error of a call; a Finding with problem kNone (and argument 0)
// when there is none. Warnings are passed over.
constexpr Finding firstError(const char* format, std::size_t length, const Argument* arguments,
                             std::size_t count) {
  if (plainlySound(format, length, arguments, count)) {
    Finding none{};
    none.problem = Problem::kNone;
    none.severity = Severity::kError;
    return none;
  }
  Checker checker(format, length, arguments, count);
  Finding f{};
  while (checker.next(f)) {
    if (f.severity == Severity::kError) return f;
  }
  f.problem = Problem::kNone;
  f.severity = Severity::kError;
  f.argument = 0;
  return f;
}

// The finding of a call whose format is not a literal (nor a constant that
// names one), which nothing reads before it runs. With no argument after it,
// an error: a '%' in the text makes the C library read arguments that were
// never passed, and passing the text through "%s" is certain to print it as
// it stands. With arguments, a warning, for a caller who asks for it: the
// arguments cannot be checked against a text that is not known here.
constexpr Finding nonLiteralFormat(std::size_t count) {
  Finding f{};
  f.problem = Problem::kNonLiteralFormat;
  f.severity = count == 0 ? severityOf(f.problem) : Severity::kWarning;
  f.expected = Need::kInteger32;
  f.role = Role::kValue;
  f.actualType = "";
  f.hint = "";
  f.lengthModifier = LengthModifier::kNone;
  if (count == 0) {
    const char fix[] = "\"%s\", ";
    for (std::size_t i = 0; i < sizeof fix; ++i) f.fix[i] = fix[i];
    f.fixLength = sizeof fix - 1;
    f.fixCertain = true;
  }
  return f;
}

// ---------------------------------------------------------------------------
// Messages.

namespace detail {

class MessageWriter {
 public:
  constexpr MessageWriter(char* out, std::size_t capacity) : out_(out), capacity_(capacity), n_(0) {
    if (capacity_ > 0) out_[0] = '\0';
  }
  constexpr void put(char ch) {
    if (n_ + 1 >= capacity_) return;
    out_[n_++] = ch;
    out_[n_] = '\0';
  }
  constexpr void put(const char* text) {
    while (text != nullptr && *text != '\0') put(*text++);
  }
  constexpr void number(std::size_t value) {
    char digits[24] = {};
    std::size_t d = 0;
    do {
      digits[d++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (d > 0) put(digits[--d]);
  }
  constexpr void quoted(const char* text, std::size_t from, std::size_t to) {
    put('\'');
    for (std::size_t i = from; i < to; ++i) put(text[i]);
    put('\'');
  }
  constexpr std::size_t size() const { return n_; }

 private:
  char* out_;
  std::size_t capacity_;
  std::size_t n_;
};

}  // namespace detail

// Writes the whole message of a finding, one line, NUL-terminated and cut to
// capacity; returns its length. E.g.
//   argument 2 of '%lld': 'int' is not a 64-bit integer (long long, int64_t, size_t)
constexpr std::size_t writeMessage(const char* format, std::size_t length, const Finding& f,
                                   char* out, std::size_t capacity) {
  detail::MessageWriter w(out, capacity);
  char seen[64] = {};
  std::size_t seenLength = 0;
  if (f.length > 0) {
    Conversion c{};
    c.seenOffset = f.seenOffset;
    c.seenLength = f.seenLength;
    seenLength = seenText(format, length, c, seen, sizeof seen);
  }
  // The conversion as written, and as the C library sees it when that differs.
  bool rewritten = seenLength != f.length;
  for (std::size_t i = 0; !rewritten && i < seenLength; ++i) {
    rewritten = seen[i] != format[f.offset + i];
  }
  switch (f.problem) {
    case Problem::kMissingArgument:
    case Problem::kWrongType:
    case Problem::kClassArgument:
      w.put("argument ");
      w.number(f.argument);
      if (f.role == Role::kWidth) w.put(" (the field width '*')");
      if (f.role == Role::kPrecision) w.put(" (the precision '.*')");
      w.put(" of ");
      break;
    case Problem::kExtraArguments:
      w.put("argument ");
      w.number(f.argument);
      if (f.actualType != nullptr && *f.actualType != '\0') {
        w.put(" ('");
        w.put(f.actualType);
        w.put("')");
      }
      w.put(" is not used: ");
      w.put(problemText(f.problem));
      return w.size();
    case Problem::kEmbeddedNul:
      w.put(problemText(f.problem));
      return w.size();
    case Problem::kNonLiteralFormat:
      w.put(problemText(f.problem));
      if (f.fixLength > 0) {
        w.put(", and the call passes no argument: a '%' in its text reads arguments that are "
              "not there; write '");
        w.put(f.fix);
        w.put("' before it");
      } else {
        w.put(", so its arguments are not checked against it");
      }
      return w.size();
    case Problem::kMisnumbered:
      if (f.argument == 0) break;  // at a conversion; else a number no conversion has
      w.put("argument ");
      w.number(f.argument);
      w.put(" is never numbered: ");
      w.put(problemText(f.problem));
      return w.size();
    default:
      break;
  }
  w.put('\'');
  w.put(seen);
  w.put('\'');
  if (rewritten) {
    w.put(" (written ");
    w.quoted(format, f.offset, f.offset + f.length);
    w.put(')');
  }
  switch (f.problem) {
    case Problem::kMissingArgument:
      w.put(": missing; it takes ");
      w.put(needText(f.expected, f.role));
      break;
    case Problem::kWrongType:
      w.put(": '");
      w.put(f.actualType);
      w.put("' is not ");
      w.put(needText(f.expected, f.role));
      break;
    case Problem::kClassArgument:
      w.put(": '");
      w.put(f.actualType);
      w.put("' is a class object, which cannot pass through \"...\"; it takes ");
      w.put(needText(f.expected, f.role));
      w.put(": pass ");
      w.put(f.hint);
      break;
    default:
      w.put(": ");
      w.put(problemText(f.problem));
      break;
  }
  if (f.fixLength > 0) {
    w.put(f.fixCertain ? "; write '" : "; perhaps '");
    w.put(f.fix);
    w.put('\'');
  }
  return w.size();
}

}  // namespace format_internal
}  // namespace mmlib

#endif  // C++14
#endif  // MMLIB_MMLIBFORMATDIALECT_H
