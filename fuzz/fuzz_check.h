// fuzz_check.h: checks inside the fuzz targets.
// SPDX-License-Identifier: MIT
//
// A failed check prints what differed and aborts, which libFuzzer records as
// a crash (with the input saved) and the replay main turns into a failed
// test. Unlike assert() it stays on in release builds.
#ifndef MMLIB_FUZZ_FUZZ_CHECK_H
#define MMLIB_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzing {

// A text as a C literal, cut after `limit` characters, so that failures
// with long or binary texts stay readable.
inline std::string quoted(const std::string& text, std::size_t limit = 600) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  out += text.size() > limit ? "\"..." : "\"";
  out += " (" + std::to_string(text.size()) + " characters)";
  return out;
}

[[noreturn]] inline void fail(const char* what, const char* file, int line,
                              const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, what, detail.c_str());
  std::abort();
}

}  // namespace fuzzing

#define FUZZ_CHECK(condition)                                            \
  do {                                                                   \
    if (!(condition)) fuzzing::fail(#condition, __FILE__, __LINE__, ""); \
  } while (0)

// Both sides are texts (std::string or const char*).
#define FUZZ_CHECK_TEXT_EQ(actual, expected)                                 \
  do {                                                                       \
    const std::string fuzz_actual_(actual);                                  \
    const std::string fuzz_expected_(expected);                              \
    if (fuzz_actual_ != fuzz_expected_) {                                    \
      fuzzing::fail(#actual " == " #expected, __FILE__, __LINE__,            \
                    "  actual:   " + fuzzing::quoted(fuzz_actual_) +         \
                        "\n  expected: " + fuzzing::quoted(fuzz_expected_)); \
    }                                                                        \
  } while (0)

#endif  // MMLIB_FUZZ_FUZZ_CHECK_H
