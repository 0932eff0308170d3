// source_columns.cpp: the definitions of what source_columns.h declares.
// SPDX-License-Identifier: MIT
#include "source_columns.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace mmlib_format_check {
namespace {

struct CodePoint {
  std::uint32_t value;
  std::size_t length;  // in bytes
};

// The code point that starts at `at` (which is before the end); a byte that
// does not start a whole UTF-8 sequence is a code point of one byte.
CodePoint decode(const std::string& text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length <= 1 || at + length > text.size()) return {lead, 1};
  std::uint32_t value = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {lead, 1};
    value = (value << 6) | (byte(at + i) & 0x3FU);
  }
  return {value, length};
}

struct Range {
  std::uint32_t first;
  std::uint32_t last;
};

// Marks drawn over the character before them, and the invisible format
// characters: no column of their own.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},
    {0x064B, 0x065F}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}};

// East Asian wide and full-width characters, and the emoji shown as them:
// two columns.
constexpr Range kDoubleWidth[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},  {0x2329, 0x232A}, {0x23E9, 0x23EC},   {0x25FD, 0x25FE},
    {0x2614, 0x2615},   {0x2E80, 0x303E},  {0x3041, 0x33FF}, {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},  {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},  {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};

template <std::size_t N>
bool within(const Range (&ranges)[N], std::uint32_t value) {
  return std::any_of(std::begin(ranges), std::end(ranges), [value](const Range& range) {
    return range.first <= value && value <= range.last;
  });
}

unsigned screenWidth(std::uint32_t value) {
  if (within(kZeroWidth, value)) return 0;
  return within(kDoubleWidth, value) ? 2 : 1;
}

}  // namespace

unsigned codePointColumn(const std::string& line, unsigned byteColumn) {
  if (line.empty()) return byteColumn;
  unsigned column = 1;
  for (std::size_t at = 0; at + 1 < byteColumn && at < line.size(); ++column)
    at += decode(line, at).length;
  return column;
}

std::string caretLine(const std::string& line, unsigned byteColumn) {
  std::string caret;
  for (std::size_t at = 0; at + 1 < byteColumn && at < line.size();) {
    const CodePoint point = decode(line, at);
    if (point.value == '\t')
      caret += '\t';
    else
      caret.append(screenWidth(point.value), ' ');
    at += point.length;
  }
  return caret + '^';
}

}  // namespace mmlib_format_check
