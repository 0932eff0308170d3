// column_prefix.h: the prefix text of the debug channel's column-aligned messages.
// SPDX-License-Identifier: MIT
//
// " tag " followed by "[column] ", the column filled with spaces to its width.
// Private to libMMLib, like the format routines.
#ifndef MMLIB_SRC_LOGGING_INTERNAL_COLUMN_PREFIX_H
#define MMLIB_SRC_LOGGING_INTERNAL_COLUMN_PREFIX_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mmlib {
namespace logging_internal {

constexpr std::size_t kPrefixCapacity = 512;

// A text that fills a fixed stack buffer from the start and is cut at its end:
// at most kPrefixCapacity - 1 characters and the NUL, whatever is appended.
class PrefixText {
 public:
  PrefixText() { text_[0] = '\0'; }
  PrefixText(const PrefixText&) = delete;
  PrefixText& operator=(const PrefixText&) = delete;

  const char* c_str() const { return text_; }
  std::size_t size() const { return used_; }

  void append(const char* text, std::size_t length) {
    const std::size_t n = length < room() ? length : room();
    std::memcpy(text_ + used_, text, n);
    terminateAt(used_ + n);
  }
  void append(char c) { append(&c, 1); }
  void appendSpaces(std::size_t count) {
    const std::size_t n = count < room() ? count : room();
    std::memset(text_ + used_, ' ', n);
    terminateAt(used_ + n);
  }

  // " tag ": a space, the tag (null is the empty text), a space.
  void appendTagSegment(const char* tag) {
    append(' ');
    if (tag != nullptr) append(tag, std::strlen(tag));
    append(' ');
  }

  // "[column] " with the column left-justified and filled to `width`; a
  // column longer than the width is written whole.
  void appendColumnSegment(std::uint32_t width, const char* column, std::size_t length) {
    append('[');
    append(column, length);
    if (width > length) appendSpaces(width - length);
    append("] ", 2);
  }

 private:
  std::size_t room() const { return kPrefixCapacity - 1 - used_; }
  void terminateAt(std::size_t used) {
    used_ = used;
    text_[used_] = '\0';
  }

  char text_[kPrefixCapacity];
  std::size_t used_ = 0;
};

// True when `text` begins with a decimal value of -1 as atol reads it:
// white space, then "-", then digits whose value is 1. Any other value,
// saturated ones included, is not -1. Unlike atol this touches no errno.
inline bool readsAsMinusOne(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  if (*text++ != '-') return false;
  while (*text == '0') ++text;
  if (*text++ != '1') return false;
  return !(*text >= '0' && *text <= '9');
}

// Writes `number` in decimal ("%d") into `out`, which holds 12 characters, and
// returns the length.
inline std::size_t formatDecimal(int number, char (&out)[12]) {
  char digits[12];
  std::size_t count = 0;
  // Work in the unsigned domain so that INT_MIN has a magnitude.
  std::uint32_t magnitude =
      number < 0 ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::size_t length = 0;
  if (number < 0) out[length++] = '-';
  while (count != 0) out[length++] = digits[--count];
  out[length] = '\0';
  return length;
}

}  // namespace logging_internal
}  // namespace mmlib

#endif  // MMLIB_SRC_LOGGING_INTERNAL_COLUMN_PREFIX_H
