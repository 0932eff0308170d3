// format_routines.h: the debug channel's format normalisation and bounded formatting.
// SPDX-License-Identifier: MIT
//
// The channel's two format routines, private to libMMLib: inline functions in
// mmlib::logging_internal, included by the one source file that uses them and
// by the tests, benchmarks and fuzzers that measure them directly (through the
// build-only target MMLib_logging_internal), never exported: the library is
// built with hidden visibility, so they stay out of its dynamic symbols.
#ifndef MMLIB_SRC_LOGGING_INTERNAL_FORMAT_ROUTINES_H
#define MMLIB_SRC_LOGGING_INTERNAL_FORMAT_ROUTINES_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// No stack protector for a function that holds no buffer of its own, only a
// va_list, which -fstack-protector-strong would otherwise guard as an array:
// the variadic message methods and ET_snprintf. Compilers without the
// attribute (GCC before 11) build them guarded.
#if defined(__has_attribute)
#if __has_attribute(no_stack_protector)
#define MMLIB_NO_STACK_PROTECTOR __attribute__((no_stack_protector))
#endif
#endif
#ifndef MMLIB_NO_STACK_PROTECTOR
#define MMLIB_NO_STACK_PROTECTOR
#endif

namespace mmlib {
namespace logging_internal {

// The rewrite of "%I64d" to "%lld", anchored on the 'I': matches cannot
// overlap (none of "I64d" is a '%'), so finding each one anywhere is the same
// as trying every position in turn, and a match is exactly an 'I' with a '%'
// before it and "64d" after it. The '%' is copied as it stands and "I64d"
// becomes "lld". A format has a '%' at every conversion but an 'I' hardly
// anywhere else, so the search for 'I' runs over whole stretches of text.
constexpr char kRewrittenAfterPercent[] = "lld";
constexpr std::size_t kRewrittenLength = sizeof kRewrittenAfterPercent - 1;
constexpr std::size_t kMatchAfterPercent = 4;  // "I64d"

// True when the 'I' at `i` is the 'I' of a "%I64d". The NUL of the format
// ends the compare before it can run past the text.
inline bool isMatchAt(const char* format, const char* i) {
  return i > format && i[-1] == '%' && i[1] == '6' && i[2] == '4' && i[3] == 'd';
}

// Formats up to this length are copied eight characters at a time, without a
// call: for them the set-up of memchr and memcpy costs more than the copy.
constexpr std::size_t kShortFormat = 32;

inline bool hasI(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::uint64_t x = word ^ (kOnes * 'I');
  return ((x - kOnes) & ~x & kHighBits) != 0;  // some byte of x is 0
}

inline void fixShortFormat(const char* format, std::size_t length, char* out) {
  const char* in = format;  // the next character not yet copied
  const char* const end = format + length;
  char* o = out;
  // Whole words go over as they are. In a word with an 'I', what comes
  // before the 'I' is then in place, and the copy goes on after the 'I', or
  // after the "I64d" of a match.
  while (static_cast<std::size_t>(end - in) >= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, in, sizeof word);
    std::memcpy(o, &word, sizeof word);
    if (!hasI(word)) {
      in += sizeof word;
      o += sizeof word;
      continue;
    }
    const char* i = in;
    while (*i != 'I') ++i;
    o += i - in;
    if (isMatchAt(format, i)) {
      std::memcpy(o, kRewrittenAfterPercent, kRewrittenLength);
      o += kRewrittenLength;
      in = i + kMatchAfterPercent;
    } else {
      ++o;
      in = i + 1;
    }
  }
  // The last few characters one at a time.
  while (in < end) {
    if (*in == 'I' && isMatchAt(format, in)) {
      std::memcpy(o, kRewrittenAfterPercent, kRewrittenLength);
      o += kRewrittenLength;
      in += kMatchAfterPercent;
    } else {
      *o++ = *in++;
    }
  }
  *o = '\0';
}

inline void fixLongFormat(const char* format, std::size_t length, char* out) {
  const char* in = format;  // the next character not yet copied
  const char* const end = format + length;
  char* o = out;
  for (const char* search = format; search < end;) {
    const char* const i =
        static_cast<const char*>(std::memchr(search, 'I', static_cast<std::size_t>(end - search)));
    if (i == nullptr) break;
    if (isMatchAt(format, i)) {
      const std::size_t run = static_cast<std::size_t>(i - in);
      std::memcpy(o, in, run);
      std::memcpy(o + run, kRewrittenAfterPercent, kRewrittenLength);
      o += run + kRewrittenLength;
      in = i + kMatchAfterPercent;
      search = in;
    } else {
      search = i + 1;
    }
  }
  // The rest and the terminating NUL.
  std::memcpy(o, in, static_cast<std::size_t>(end - in) + 1);
}

// Returns a new[] copy of `format` with every "%I64d" rewritten to "%lld".
// The match is exact and made at every position, with no knowledge of printf
// syntax ("%%I64d" becomes "%%lld"). Each rewrite shortens the text, so
// strlen(format) + 1 characters always suffice. Throws std::bad_alloc.
inline char* fixI64d(const char* format) {
  const std::size_t length = std::strlen(format);
  char* const out = new char[length + 1];
  if (length <= kShortFormat) {
    fixShortFormat(format, length, out);
  } else {
    fixLongFormat(format, length, out);
  }
  return out;
}

// vsnprintf over the arguments after `format`: writes at most size - 1
// characters and a NUL, and returns the length the whole output would have.
// Internal linkage, unlike the routines above: GCC then specialises it for
// the one constant size the channel passes (a .constprop clone), which it does
// not do for an inline function of external linkage; the tagged message's
// prefix is made by the same code as before the helpers had a namespace.
static inline int ET_snprintf(char* buffer, int size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

MMLIB_NO_STACK_PROTECTOR
static inline int ET_snprintf(char* buffer, int size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = std::vsnprintf(buffer, static_cast<std::size_t>(size), format, args);
  va_end(args);
  return result;
}

}  // namespace logging_internal
}  // namespace mmlib

#endif  // MMLIB_SRC_LOGGING_INTERNAL_FORMAT_ROUTINES_H
