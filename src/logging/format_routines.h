// The channel's two format routines. They are file-local on purpose: this
// header is included by the one source file that uses them (and by the
// benchmarks and fuzzers that measure them directly), never exported.
#ifndef MMLIB_SRC_LOGGING_FORMAT_ROUTINES_H
#define MMLIB_SRC_LOGGING_FORMAT_ROUTINES_H

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Returns a new[] copy of `format` with every "%I64d" rewritten to "%lld".
// The match is exact and made at every position, with no knowledge of printf
// syntax ("%%I64d" becomes "%%lld"). Each rewrite shortens the text, so
// strlen(format) + 1 characters always suffice. Throws std::bad_alloc.
//
// Matches cannot overlap (none of "I64d" is a '%'), so finding each one
// anywhere is the same as trying every position in turn. The search is
// anchored on the 'I' rather than the '%': a format has a '%' at every
// conversion, but an 'I' hardly anywhere else, so memchr runs over whole
// stretches of text and the runs between matches are copied wholesale.
char* fixI64d(const char* format) {
  static constexpr char kStandard[] = "%lld";
  static constexpr std::size_t kStandardLength = sizeof kStandard - 1;
  // The characters of "%I64d" after the 'I', which is matched at `i`.
  static constexpr std::size_t kAfterI = 3;

  const std::size_t length = std::strlen(format);
  char* const out = new char[length + 1];
  const char* in = format;  // the next character not yet copied
  const char* const end = format + length;
  char* o = out;
  // A match's 'I' has the match's '%' before it, which must not be copied yet.
  for (const char* search = format + 1; search < end;) {
    const char* const i = static_cast<const char*>(
        std::memchr(search, 'I', static_cast<std::size_t>(end - search)));
    if (i == nullptr) break;
    if (i[-1] == '%' && static_cast<std::size_t>(end - i) > kAfterI && i[1] == '6' &&
        i[2] == '4' && i[3] == 'd') {
      const std::size_t run = static_cast<std::size_t>(i - 1 - in);
      std::memcpy(o, in, run);
      std::memcpy(o + run, kStandard, kStandardLength);
      o += run + kStandardLength;
      in = i + 1 + kAfterI;
      search = in + 1;
    } else {
      search = i + 1;
    }
  }
  // The rest and the terminating NUL.
  std::memcpy(o, in, static_cast<std::size_t>(end - in) + 1);
  return out;
}

// vsnprintf over the arguments after `format`: writes at most size - 1
// characters and a NUL, and returns the length the whole output would have.
int ET_snprintf(char* buffer, int size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

int ET_snprintf(char* buffer, int size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result =
      std::vsnprintf(buffer, static_cast<std::size_t>(size), format, args);
  va_end(args);
  return result;
}

}  // namespace

#endif  // MMLIB_SRC_LOGGING_FORMAT_ROUTINES_H
