// short_texts.h: every text up to a length over a small alphabet, for exhaustive tests.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_TESTS_SUPPORT_SHORT_TEXTS_H
#define MMLIB_TESTS_SUPPORT_SHORT_TEXTS_H

#include <cstddef>
#include <cstring>
#include <string>

namespace mmlib_test {

// Calls visit(text) for every text of 0 to maxLength characters drawn from
// `alphabet` (the empty one first, then by length); stops early when visit
// returns false. Over the characters of a pattern and one other character it
// reaches every match, near miss and adjacency of the pattern up to that length.
template <class Visit>
void forEachShortText(const char* alphabet, std::size_t maxLength, Visit visit) {
  const std::size_t letters = std::strlen(alphabet);
  for (std::size_t length = 0; length <= maxLength; ++length) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < length; ++i) count *= letters;
    std::string text(length, ' ');
    for (std::size_t n = 0; n < count; ++n) {
      std::size_t digits = n;
      for (std::size_t i = 0; i < length; ++i, digits /= letters) {
        text[i] = alphabet[digits % letters];
      }
      if (!visit(static_cast<const std::string&>(text))) return;
    }
  }
}

}  // namespace mmlib_test

#endif  // MMLIB_TESTS_SUPPORT_SHORT_TEXTS_H
