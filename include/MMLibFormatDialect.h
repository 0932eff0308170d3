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
// Targets: integer sizes are this compiler's (long, long long, size_t...),
// which are those of the targets the checks run for (LP64).
#ifndef MMLIB_MMLIBFORMATDIALECT_H
#define MMLIB_MMLIBFORMATDIALECT_H

#if !defined(__cplusplus) || __cplusplus < 201402L
#error "MMLibFormatDialect.h needs C++14 or later"
#else

#include <cstddef>
#include <cstdint>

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
constexpr std::size_t textLength(const char* format, std::size_t length) {
  std::size_t n = 0;
  while (n < length && format[n] != '\0') ++n;
  return n;
}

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
  // Moves on to the next '%', or to the end: the text between conversions,
  // read a stretch at a time (a rewrite can only start at an 'I').
  constexpr void skipToPercent() {
    for (;;) {
      if (match_) {  // the "lld" of a "%%I64d"
        advance();
        advance();
        advance();
        continue;
      }
      if (atEnd() || current_ == '%') return;
      const char* const chars = format_;
      const std::size_t end = length_;
      std::size_t at = at_;
      while (at < end) {
        const char ch = chars[at];
        if (ch == '%' || ch == 'I' || ch == '\0') break;
        ++at;
      }
      seen_ += at - at_;
      at_ = at;
      settle();
      if (!match_ && current_ == 'I') advance();
    }
  }
  // Offset in the caller's text: of the current character, or, inside a
  // rewritten "lld", of its 'I' (the caller's text ends there after its 'd').
  constexpr std::size_t offset() const { return at_; }
  // Offset in the text that the C library sees.
  constexpr std::size_t seenOffset() const { return seen_; }
  constexpr const char* format() const { return format_; }
  // The text's length (up to its first NUL) once the cursor has reached its
  // end; before, the length it was given.
  constexpr std::size_t length() const { return length_; }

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
// Conversions.

// Length modifiers as glibc reads them ('Z' is glibc's old spelling of 'z').
enum class LengthModifier : unsigned char { kNone, kHH, kH, kL, kLL, kQ, kJ, kZ, kT, kBigL };

// What one argument of a conversion must be.
enum class Need : unsigned char {
  kInteger32,        // an integer of 4 bytes after promotion (int, unsigned int)
  kInteger64,        // an integer of 8 bytes (long, long long, size_t, int64_t...)
  kDouble,           // double (float promotes to it)
  kLongDouble,       // long double
  kCharPointer,      // a pointer to char, signed or unsigned char, const or not
  kWideCharPointer,  // a pointer to wchar_t (%ls)
  kObjectPointer,    // any object pointer, or nullptr (%p)
  kWritten,          // %n's pointer: never checked, %n itself is the error
};

// Why a conversion consumes an argument.
enum class Role : unsigned char { kValue, kWidth, kPrecision };

struct Slot {
  Need need;
  Role role;
};

// What is wrong with a conversion or a call.
enum class Problem : unsigned char {
  kNone,
  kIncomplete,          // the format ends inside a conversion
  kUnknownConversion,   // a conversion character the C library does not know
  kWritesMemory,        // %n
  kWindowsForm,         // an 'I' form left after the rewrite ("%I64u", "%Id"...)
  kLengthDoesNotApply,  // a length modifier the conversion does not take ("%hf", "%Ld")
  kPercentWithOptions,  // "%5%": write "%%"
  kPositional,          // "%1$d": not checked
  kMissingArgument,     // a conversion with no argument left for it
  kWrongType,           // an argument of another type than its conversion takes
  kClassArgument,       // an object of class type passed through "..."
  kExtraArguments,      // more arguments than conversions (a warning)
  kEmbeddedNul,         // text after a NUL, which nothing reads (a warning)
};

// Room for a replacement conversion; a longer one is not offered.
constexpr std::size_t kFixCapacity = 32;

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

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool isFlag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\'';
}

constexpr bool isIntegerConversion(char c) {
  return c == 'd' || c == 'i' || c == 'o' || c == 'u' || c == 'x' || c == 'X';
}

constexpr bool isFloatConversion(char c) {
  return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' ||
         c == 'A';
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

// Past a positional "n$" at `i`, or `i` when there is none.
constexpr std::size_t skipPositional(const char* format, std::size_t length, std::size_t i) {
  const std::size_t digits = skipDigits(format, length, i);
  return digits > i && charAt(format, length, digits) == '$' ? digits + 1 : i;
}

constexpr void addSlot(Conversion& out, Need need, Role role) {
  out.slots[out.slotCount].need = need;
  out.slots[out.slotCount].role = role;
  ++out.slotCount;
}

constexpr Need integerNeed(std::size_t size) {
  return size == 8 ? Need::kInteger64 : Need::kInteger32;
}

// The value's need of an integer conversion under a length modifier.
constexpr Need integerNeedOf(LengthModifier m) {
  switch (m) {
    case LengthModifier::kL:
      return integerNeed(sizeof(long));
    case LengthModifier::kLL:
    case LengthModifier::kQ:
    case LengthModifier::kBigL:  // glibc reads %Ld as %lld
      return integerNeed(sizeof(long long));
    case LengthModifier::kJ:
      return integerNeed(sizeof(std::intmax_t));
    case LengthModifier::kZ:
      return integerNeed(sizeof(std::size_t));
    case LengthModifier::kT:
      return integerNeed(sizeof(std::ptrdiff_t));
    default:
      return Need::kInteger32;  // hh, h and none read an int
  }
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
  // The caller's characters [from, to).
  constexpr void copy(const char* format, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) put(format[i]);
  }
  constexpr void finish(bool certain) {
    if (!fits_) {
      out_.fixLength = 0;
      out_.fix[0] = '\0';
      out_.fixCertain = false;
      return;
    }
    out_.fixCertain = certain;
  }

 private:
  Conversion& out_;
  bool fits_;
};

// The fix that writes the caller's text of [start, end) with the characters
// of [skipFrom, skipTo) replaced by `replacement`.
constexpr void setFix(Conversion& out, const char* format, std::size_t start, std::size_t skipFrom,
                      std::size_t skipTo, std::size_t end, const char* replacement, bool certain) {
  FixWriter w(out);
  w.copy(format, start, skipFrom);
  w.put(replacement);
  w.copy(format, skipTo, end);
  w.finish(certain);
}

// Clears what reading a conversion sets, without building a new one.
constexpr void reset(Conversion& out) {
  out.offset = 0;
  out.length = 0;
  out.seenOffset = 0;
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

// The Windows reading of the conversion whose '%' is at `start`: flags,
// width, precision, then 'I', "I32" or "I64" as the length, then an integer
// conversion. When it matches, fills `out` (reset) with what the caller meant
// and the fix, and returns true.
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
  if (charAt(format, length, i) != 'I') return false;
  const std::size_t lengthFrom = i++;
  LengthModifier meant = LengthModifier::kZ;  // Windows' "I": pointer-sized
  const char* replacement = "z";
  bool certain = false;  // a bare 'I' may be glibc's own flag, meant as such
  const char digit = charAt(format, length, i);
  if (digit == '6' || digit == '3') {
    if (charAt(format, length, i + 1) != (digit == '6' ? '4' : '2')) return false;
    i += 2;
    meant = digit == '6' ? LengthModifier::kLL : LengthModifier::kNone;
    replacement = digit == '6' ? "ll" : "";
    certain = true;
  }
  if (!isIntegerConversion(charAt(format, length, i))) return false;
  out.specifier = format[i];
  if (widthStar) addSlot(out, Need::kInteger32, Role::kWidth);
  if (precisionStar) addSlot(out, Need::kInteger32, Role::kPrecision);
  addSlot(out, integerNeedOf(meant), Role::kValue);
  out.length = i + 1 - start;
  out.seenLength = out.length;
  out.lengthModifier = meant;
  out.localeDigitsFlag = true;
  out.problem = Problem::kWindowsForm;
  setFix(out, format, start, lengthFrom, i, i + 1, replacement, certain);
  return true;
}

// Where the parts of a conversion stand in the caller's text, for its fix.
struct Spans {
  const char* format;
  std::size_t start;       // the '%'
  std::size_t lengthFrom;  // the length modifier
  std::size_t lengthTo;
  std::size_t end;  // after the conversion character
};

// A length modifier that does not apply: the fix writes `replacement` in
// its place.
constexpr Problem wrongLength(Conversion& out, const Spans& at, const char* replacement,
                              bool certain) {
  setFix(out, at.format, at.start, at.lengthFrom, at.lengthTo, at.end, replacement, certain);
  return Problem::kLengthDoesNotApply;
}

constexpr Problem classifyInteger(Conversion& out, const Spans& at) {
  const LengthModifier m = out.lengthModifier;
  addSlot(out, integerNeedOf(m), Role::kValue);
  // glibc reads %Ld as %lld.
  return m == LengthModifier::kBigL ? wrongLength(out, at, "ll", true) : Problem::kNone;
}

constexpr Problem classifyFloat(Conversion& out, const Spans& at) {
  const LengthModifier m = out.lengthModifier;
  // glibc reads ll and q as L here; l changes nothing; the others it ignores.
  const bool longDouble =
      m == LengthModifier::kBigL || m == LengthModifier::kLL || m == LengthModifier::kQ;
  addSlot(out, longDouble ? Need::kLongDouble : Need::kDouble, Role::kValue);
  if (m == LengthModifier::kLL || m == LengthModifier::kQ) return wrongLength(out, at, "L", true);
  if (m == LengthModifier::kNone || m == LengthModifier::kL || m == LengthModifier::kBigL) {
    return Problem::kNone;
  }
  return wrongLength(out, at, "", true);
}

// c, C, s and S: only l applies, to c and s (wint_t, wchar_t*); C and S are
// glibc's %lc and %ls.
constexpr Problem classifyCharacter(Conversion& out, const Spans& at, char specifier) {
  const LengthModifier m = out.lengthModifier;
  const bool text = specifier == 's' || specifier == 'S';
  const bool wide = specifier == 'S' || specifier == 'C' || m == LengthModifier::kL;
  if (text) {
    addSlot(out, wide ? Need::kWideCharPointer : Need::kCharPointer, Role::kValue);
  } else {
    addSlot(out, Need::kInteger32, Role::kValue);  // an int, or wint_t
  }
  const bool lower = specifier == 's' || specifier == 'c';
  if (m == LengthModifier::kNone || (lower && m == LengthModifier::kL)) return Problem::kNone;
  return wrongLength(out, at, "", false);
}

constexpr Problem classify(Conversion& out, const Spans& at, char specifier, bool options) {
  if (specifier == '\0') return Problem::kIncomplete;
  if (isIntegerConversion(specifier)) return classifyInteger(out, at);
  if (isFloatConversion(specifier)) return classifyFloat(out, at);
  switch (specifier) {
    case 'c':
    case 'C':
    case 's':
    case 'S':
      return classifyCharacter(out, at, specifier);
    case 'p':
      addSlot(out, Need::kObjectPointer, Role::kValue);
      return out.lengthModifier == LengthModifier::kNone ? Problem::kNone
                                                         : wrongLength(out, at, "", true);
    case 'n':
      addSlot(out, Need::kWritten, Role::kValue);
      return Problem::kWritesMemory;
    case 'm':  // glibc's strerror(errno): no argument
      return Problem::kNone;
    case '%':
      if (!options) return Problem::kNone;
      setFix(out, "%%", 0, 2, 2, 2, "", false);
      return Problem::kPercentWithOptions;
    default:
      out.slotCount = 0;
      return Problem::kUnknownConversion;
  }
}

// Reads a '*' width or precision at `i` (its '*'), with a positional
// "n$" after it; returns the index after it.
constexpr std::size_t readStar(const char* format, std::size_t length, std::size_t i, Role role,
                               Conversion& out) {
  const std::size_t after = skipPositional(format, length, i + 1);
  if (after != i + 1) out.problem = Problem::kPositional;
  addSlot(out, Need::kInteger32, role);
  return after;
}

// Most conversions are a bare character ("%d", "%s"): read straight to it.
// False when the conversion has flags, a width, a precision or a length.
constexpr bool readBareConversion(const char* format, std::size_t length, std::size_t start,
                                  Conversion& out) {
  const char first = charAt(format, length, start + 1);
  const bool bare = ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) &&
                    first != 'h' && first != 'l' && first != 'L' && first != 'q' && first != 'j' &&
                    first != 'z' && first != 'Z' && first != 't' && first != 'I';
  if (!bare) return false;
  out.specifier = first;
  out.length = 2;
  out.seenLength = 2;
  // The common ones without a further step (classify() reads them alike).
  Need need = Need::kInteger32;
  switch (first) {
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
    case 'c':
      break;
    case 's':
      need = Need::kCharPointer;
      break;
    case 'f':
    case 'e':
    case 'g':
      need = Need::kDouble;
      break;
    case 'p':
      need = Need::kObjectPointer;
      break;
    default: {
      const Spans bareAt{format, start, start + 1, start + 1, start + 2};
      out.problem = classify(out, bareAt, first, false);
      return true;
    }
  }
  out.slots[0].need = need;
  out.slots[0].role = Role::kValue;
  out.slotCount = 1;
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

// Reads the conversion whose '%' is at `start` (in the caller's text; the
// C library's text is at `seenStart`) as glibc reads it, or as Windows meant
// it for an 'I' length. Fills `out`; its length says where the text goes on.
constexpr void readConversion(const char* format, std::size_t length, std::size_t start,
                              std::size_t seenStart, Conversion& out) {
  reset(out);
  out.offset = start;
  out.seenOffset = seenStart;
  if (isRewrittenAt(format, length, start + 1)) {  // "%I64d", which reads as "%lld"
    out.specifier = 'd';
    out.lengthModifier = LengthModifier::kLL;
    addSlot(out, integerNeedOf(LengthModifier::kLL), Role::kValue);
    out.length = 5;
    out.seenLength = 4;
    return;
  }
  if (readBareConversion(format, length, start, out)) return;
  std::size_t i = skipPositional(format, length, start + 1);
  if (i != start + 1) out.problem = Problem::kPositional;
  bool sawI = false;
  for (char c = charAt(format, length, i); isFlag(c) || c == 'I'; c = charAt(format, length, ++i)) {
    sawI = sawI || c == 'I';
  }
  i = readWidthAndPrecision(format, length, i, out);
  if ((sawI || charAt(format, length, i) == 'I') && out.problem == Problem::kNone) {
    const std::size_t seenOffset = out.seenOffset;
    reset(out);
    out.offset = start;
    out.seenOffset = seenOffset;
    if (readWindowsForm(format, length, start, out)) return;
    reset(out);  // no Windows length: read it as glibc does, below
    out.offset = start;
    out.seenOffset = seenOffset;
    i = start + 1;
    for (char c = charAt(format, length, i); isFlag(c) || c == 'I';
         c = charAt(format, length, ++i)) {
    }
    i = readWidthAndPrecision(format, length, i, out);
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
  const Problem problem = classify(out, at, out.specifier, options || i != at.lengthFrom);
  if (out.problem == Problem::kPositional) {
    out.fixLength = 0;
    out.fix[0] = '\0';
    out.fixCertain = false;
    return;
  }
  out.problem = problem;
  if (problem == Problem::kNone && out.localeDigitsFlag) out.problem = Problem::kWindowsForm;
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
    at_ = at + out.length;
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
  while (c.seenOffset() < conversion.seenOffset) c.advance();
  std::size_t n = 0;
  while (c.seenOffset() < conversion.seenOffset + conversion.seenLength && n + 1 < capacity) {
    out[n++] = c.peek();
    c.advance();
  }
  if (capacity > 0) out[n] = '\0';
  return n;
}

// ---------------------------------------------------------------------------
// Arguments, as both users describe them after the default promotions
// (bool, char, short and unscoped enumerations to int, float to double).

enum class ArgumentKind : unsigned char {
  kInteger,  // with its size in bytes; narrower ones count as promoted to 4
  kDouble,
  kLongDouble,
  kCharPointer,      // pointer to char, signed char or unsigned char, const or not; arrays of them
  kWideCharPointer,  // pointer to wchar_t
  kObjectPointer,    // any other object pointer (void* included)
  kNullPointer,      // nullptr
  kScopedEnum,       // an enum class: passed unpromoted
  kString,           // a class with c_str() (std::string)
  kSmartPointer,     // a class with get() and operator-> (std::unique_ptr, std::shared_ptr)
  kClass,            // any other class type
  kOther,            // a function or member pointer, and anything else
};

struct Argument {
  ArgumentKind kind;
  std::size_t size;      // for kInteger: bytes
  const char* typeName;  // as the user's code spells it, for messages; may be empty
};

enum class Severity : unsigned char { kError, kWarning };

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

// The text of a need, for messages.
constexpr const char* needText(Need need, Role role) {
  if (role != Role::kValue) return "int";
  switch (need) {
    case Need::kInteger32:
      return "a 32-bit integer (int, unsigned int)";
    case Need::kInteger64:
      return "a 64-bit integer (long long, int64_t, size_t)";
    case Need::kDouble:
      return "double";
    case Need::kLongDouble:
      return "long double";
    case Need::kCharPointer:
      return "a pointer to char (const char*)";
    case Need::kWideCharPointer:
      return "a pointer to wchar_t";
    case Need::kObjectPointer:
      return "an object pointer (void*)";
    case Need::kWritten:
      return "a pointer to int";
  }
  return "";
}

// What to pass instead of a class object.
constexpr const char* hintFor(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::kString:
      return ".c_str()";
    case ArgumentKind::kSmartPointer:
      return ".get()";
    case ArgumentKind::kClass:
      return "a number, a pointer or a C text";
    case ArgumentKind::kScopedEnum:
      return "static_cast to the integer type the conversion takes";
    default:
      return "";
  }
}

constexpr bool isClassKind(ArgumentKind kind) {
  return kind == ArgumentKind::kString || kind == ArgumentKind::kSmartPointer ||
         kind == ArgumentKind::kClass;
}

constexpr Severity severityOf(Problem problem) {
  return problem == Problem::kExtraArguments || problem == Problem::kEmbeddedNul
             ? Severity::kWarning
             : Severity::kError;
}

// Checks a call's arguments against its format and yields every finding, in
// the order of the format: a conversion's own problem, then each of its
// arguments; the extra arguments and a NUL inside the literal last.
// After a positional conversion ("%1$d") no argument is checked any more.
class Checker {
 public:
  constexpr Checker(const char* format, std::size_t length, const Argument* arguments,
                    std::size_t count)
      : length_(length),
        reader_(format, length),
        arguments_(arguments),
        count_(count),
        used_(0),
        slot_(0),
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
  // The current conversion's own problem.
  constexpr bool reportConversion(Finding& out) {
    if (current_.problem == Problem::kNone) return false;
    fill(out, current_.problem);
    copyFix(out);
    if (current_.problem == Problem::kPositional) argumentsChecked_ = false;
    return true;
  }

  // The next argument against one slot of the current conversion.
  constexpr bool checkSlot(Slot s, Finding& out) {
    if (used_ >= count_) {
      ++used_;
      if (missingReported_) return false;
      missingReported_ = true;
      fill(out, Problem::kMissingArgument);
      out.argument = used_;
      out.expected = s.need;
      out.role = s.role;
      return true;
    }
    const Argument& a = arguments_[used_++];
    if (accepts(s.need, a)) return false;
    fill(out, isClassKind(a.kind) ? Problem::kClassArgument : Problem::kWrongType);
    out.argument = used_;
    out.expected = s.need;
    out.role = s.role;
    out.actualType = a.typeName;
    out.hint = hintFor(a.kind);
    return true;
  }

  // After the last conversion: unused arguments, then a NUL in the text.
  constexpr bool reportTail(Finding& out) {
    if (!tailDone_) {
      tailDone_ = true;
      if (argumentsChecked_ && used_ < count_) {
        fill(out, Problem::kExtraArguments);
        atEnd(out, reader_.length());
        out.argument = used_ + 1;
        out.actualType = arguments_[used_].typeName;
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
  std::size_t used_;
  std::size_t slot_;
  bool pending_;
  bool missingReported_;
  bool argumentsChecked_;
  bool tailDone_;
  bool nulDone_;
  Conversion current_;
};

// The first error of a call; a Finding with problem kNone (and argument 0)
// when there is none. Warnings are passed over.
constexpr Finding firstError(const char* format, std::size_t length, const Argument* arguments,
                             std::size_t count) {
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

// ---------------------------------------------------------------------------
// Messages.

// The short text of a problem.
constexpr const char* problemText(Problem problem) {
  switch (problem) {
    case Problem::kNone:
      return "";
    case Problem::kIncomplete:
      return "the format ends inside a conversion";
    case Problem::kUnknownConversion:
      return "a conversion the C library does not know";
    case Problem::kWritesMemory:
      return "%n writes to the program's memory; a debug message must not";
    case Problem::kWindowsForm:
      return "a Windows 'I' length, which the channel does not rewrite (only \"%I64d\"): "
             "the C library reads 'I' as its locale-digits flag and a number after it as the "
             "field width";
    case Problem::kLengthDoesNotApply:
      return "a length modifier that this conversion does not take";
    case Problem::kPercentWithOptions:
      return "a '%' conversion with flags, a width, a precision or a length";
    case Problem::kPositional:
      return "positional arguments (%n$) are not checked; number no conversion";
    case Problem::kMissingArgument:
      return "no argument for this conversion";
    case Problem::kWrongType:
      return "an argument of another type than the conversion takes";
    case Problem::kClassArgument:
      return "an object of class type cannot pass through a message's \"...\"";
    case Problem::kExtraArguments:
      return "more arguments than the format's conversions (the C library ignores them)";
    case Problem::kEmbeddedNul:
      return "the format holds a NUL; the text after it is never printed";
  }
  return "";
}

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
