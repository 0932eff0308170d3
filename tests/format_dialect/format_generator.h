// Formats for the dialect's property and differential tests: random texts and formats built from
// printf's grammar. SPDX-License-Identifier: MIT
#ifndef MMLIB_TESTS_FORMAT_DIALECT_FORMAT_GENERATOR_H
#define MMLIB_TESTS_FORMAT_DIALECT_FORMAT_GENERATOR_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace mmlib_test {

// How many formats of each kind a test generates: `fallback`, or the number
// in the environment variable `variable` (to run a larger count by hand).
inline std::size_t formatCount(const char* variable, std::size_t fallback) {
  const char* text = std::getenv(variable);
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

// Deterministic from its seed, so that a failure is seen again.
class FormatGenerator {
 public:
  explicit FormatGenerator(std::uint32_t seed) : random_(seed) {}

  // Up to `maxLength` characters over printf's own (and a few others, a NUL
  // among them): every misplaced '%', '*', '$' and 'I' that a reader meets.
  std::string randomText(std::size_t maxLength) {
    static const char kAlphabet[] =
        "%%%%%%dDiouxXbBfFeEgGaAcCsSpnmkyhlLqjzZtI*.$0123456789-+ #'a\0";
    std::string out(pick(maxLength + 1), ' ');
    for (char& c : out) c = kAlphabet[pick(sizeof kAlphabet - 1)];
    return out;
  }

  // Up to `maxConversions` conversions as printf's grammar writes them, with
  // text between: all numbered (a permutation, now and then a gap or a
  // repeat), none numbered, or (rarely) mixed.
  std::string grammarFormat(std::size_t maxConversions) {
    const std::size_t conversions = pick(maxConversions + 1);
    const int numbering = static_cast<int>(pick(10));  // 0-5 none, 6-8 all, 9 mixed
    std::vector<std::size_t> numbers;
    for (std::size_t i = 1; i <= conversions * 3; ++i) numbers.push_back(i);
    std::shuffle(numbers.begin(), numbers.end(), random_);
    std::size_t nextNumber = 0;
    auto number = [&]() -> std::string {
      const bool numbered =
          numbering >= 6 && numbering <= 8 ? true : numbering == 9 && pick(2) == 0;
      if (!numbered) return "";
      std::size_t n = nextNumber < numbers.size() ? numbers[nextNumber++] : 1;
      if (pick(20) == 0) n = 1 + pick(conversions + 2);  // a gap or a repeat
      return std::to_string(n) + "$";
    };
    std::string out;
    for (std::size_t i = 0; i < conversions; ++i) {
      if (pick(3) == 0) out += text();
      out += '%';
      out += number();
      static const char* const kFlags[] = {"-", "+", " ", "#", "0", "'", "I"};
      for (std::size_t f = pick(3); f > 0; --f) out += kFlags[pick(7)];
      switch (pick(4)) {
        case 1:
          out += std::to_string(pick(30));
          break;
        case 2:
          out += "*" + number();
          break;
        default:
          break;
      }
      switch (pick(4)) {
        case 1:
          out += "." + std::to_string(pick(12));
          break;
        case 2:
          out += ".*" + number();
          break;
        case 3:
          out += ".";
          break;
        default:
          break;
      }
      static const char* const kLengths[] = {"",  "",  "",  "hh", "h", "l",   "ll",  "q",
                                             "j", "z", "Z", "t",  "L", "I64", "I32", "I"};
      out += kLengths[pick(sizeof kLengths / sizeof kLengths[0])];
      static const char kConversions[] = "diouxXbBfFeEgGaAcCsSpnm%kyDU";
      out += kConversions[pick(sizeof kConversions - 1)];
    }
    if (pick(3) == 0) out += text();
    return out;
  }

 private:
  std::size_t pick(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
  }
  std::string text() {
    static const char* const kTexts[] = {"moved ", " of ", "%%", "100%%I64d",
                                         "I64d",   " ",    "x",  "\n"};
    return kTexts[pick(sizeof kTexts / sizeof kTexts[0])];
  }

  std::mt19937 random_;
};

}  // namespace mmlib_test

#endif  // MMLIB_TESTS_FORMAT_DIALECT_FORMAT_GENERATOR_H
