// system_prefix.cpp: the definitions of what system_prefix.h declares.
// SPDX-License-Identifier: MIT
#include "system_prefix.h"

namespace mmlib_format_check {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }

// Reads the source from the front, one line or comment at a time.
class Reader {
 public:
  explicit Reader(std::string_view source) : text_(source) {}

  bool atEnd() const { return at_ >= text_.size(); }

  void skipBlanks() {
    while (!atEnd() && isBlank(text_[at_])) ++at_;
  }

  // Blank space, newlines and whole comments; false at a comment that does
  // not end, or a line comment continued with a backslash.
  bool skipSpaceAndComments() {
    for (;;) {
      while (!atEnd() && (isBlank(text_[at_]) || text_[at_] == '\n')) ++at_;
      if (startsWith("//")) {
        const std::size_t end = text_.find('\n', at_);
        const std::string_view line = text_.substr(at_, end - at_);
        if (!line.empty() && line.back() == '\\') return false;
        at_ = end == std::string_view::npos ? text_.size() : end;
      } else if (startsWith("/*")) {
        const std::size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return false;
        at_ = end + 2;
      } else {
        return true;
      }
    }
  }

  bool startsWith(std::string_view word) const { return text_.substr(at_, word.size()) == word; }

  // "#include <name>" and nothing but blanks or a line comment after it, up
  // to the end of the line: the name; else empty, nothing taken.
  std::string_view takeSystemInclude() {
    const std::size_t start = at_;
    std::string_view name;
    if (takeChar('#')) {
      skipBlanks();
      if (takeWord("include")) {
        skipBlanks();
        if (takeChar('<')) {
          const std::size_t close = text_.find_first_of(">\n", at_);
          if (close != std::string_view::npos && text_[close] == '>' && close > at_) {
            name = text_.substr(at_, close - at_);
            at_ = close + 1;
          }
        }
      }
    }
    skipBlanks();
    const bool lineEnds = atEnd() || text_[at_] == '\n' || (startsWith("//") && !continuedLine());
    if (name.empty() || name.find('\\') != std::string_view::npos || !lineEnds) {
      at_ = start;
      return {};
    }
    return name;
  }

 private:
  bool takeChar(char c) {
    if (atEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  bool takeWord(std::string_view word) {
    if (!startsWith(word)) return false;
    const std::size_t after = at_ + word.size();
    if (after < text_.size() && (isalnumAscii(text_[after]) || text_[after] == '_')) return false;
    at_ = after;
    return true;
  }

  static bool isalnumAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  }

  bool continuedLine() const {
    const std::size_t end = text_.find('\n', at_);
    const std::string_view line = text_.substr(at_, end - at_);
    return !line.empty() && line.back() == '\\';
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string systemIncludePrefix(std::string_view source) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    source.remove_prefix(kByteOrderMark.size());
  Reader reader(source);
  std::string prefix;
  while (reader.skipSpaceAndComments() && !reader.atEnd()) {
    const std::string_view name = reader.takeSystemInclude();
    if (name.empty()) break;
    prefix.append("#include <").append(name).append(">\n");
  }
  return prefix;
}

}  // namespace mmlib_format_check
