// option_text.h: the two tests that reading a command's words needs, shared by every reader.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_OPTION_TEXT_H
#define MMLIB_FORMAT_CHECK_OPTION_TEXT_H

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace mmlib_format_check {

inline bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool isOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_OPTION_TEXT_H
