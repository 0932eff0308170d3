// format_literal.h: the format of a message call: its text and its characters' places.
// SPDX-License-Identifier: MIT
//
// The text is read when it is a string literal or a concatenation of them.
#ifndef MMLIB_FORMAT_CHECK_FORMAT_LITERAL_H
#define MMLIB_FORMAT_CHECK_FORMAT_LITERAL_H

#include <clang-c/Index.h>

#include <optional>
#include <string>
#include <vector>

namespace mmlib_format_check {

struct FormatLiteral {
  // The format as the program passes it (the literals concatenated, their
  // escapes and macros resolved).
  std::string text;
  // For each character of `text`, its byte offset in `file`, when it is
  // written there plainly inside one literal token; -1 where it comes from a
  // macro or an escape sequence, or the tokens could not be matched.
  std::string file;
  std::vector<long> sourceOffsets;
  // For each character that the one macro between the concatenation's
  // placed literals spells ("moved " PERCENT_U64 " bytes"), the offset in
  // `file` of that macro's name where it is used, which is where clang
  // places it; -1 elsewhere.
  std::vector<long> macroOffsets;
  // The file of `sourceOffsets` (null when no character is placed), and
  // where the literal starts: where a finding stands whose conversion has no
  // place of its own in the file.
  CXFile sourceFile = nullptr;
  CXSourceLocation start = clang_getNullLocation();
};

// The format argument `argument` as a literal; nothing when it is not a
// string literal (a variable, a call, a conditional...).
std::optional<FormatLiteral> readFormatLiteral(CXTranslationUnit unit, CXCursor argument);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FORMAT_LITERAL_H
