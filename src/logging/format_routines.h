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
char* fixI64d(const char* format) {
  static constexpr char kWindows[] = "%I64d";
  static constexpr char kStandard[] = "%lld";
  static constexpr std::size_t kWindowsLength = sizeof kWindows - 1;
  static constexpr std::size_t kStandardLength = sizeof kStandard - 1;

  const std::size_t length = std::strlen(format);
  char* const out = new char[length + 1];
  const char* in = format;
  const char* const end = format + length;
  char* o = out;
  // Only a '%' can start a match, so copy the runs between them wholesale.
  for (;;) {
    const void* found = std::memchr(in, '%', static_cast<std::size_t>(end - in));
    const char* run_end = found != nullptr ? static_cast<const char*>(found) : end;
    const std::size_t run = static_cast<std::size_t>(run_end - in);
    std::memcpy(o, in, run);
    o += run;
    in = run_end;
    if (in == end) break;
    if (static_cast<std::size_t>(end - in) >= kWindowsLength &&
        std::memcmp(in, kWindows, kWindowsLength) == 0) {
      std::memcpy(o, kStandard, kStandardLength);
      o += kStandardLength;
      in += kWindowsLength;
    } else {
      *o++ = *in++;
    }
  }
  *o = '\0';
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
