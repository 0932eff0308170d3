// format_literal.cpp: the definitions of what format_literal.h declares.
// SPDX-License-Identifier: MIT
#include "format_literal.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

// The string literal under the implicit array-to-pointer conversion (and any
// parentheses) of a format argument, or a null cursor.
CXCursor stringLiteralOf(CXCursor argument) {
  CXCursor current = argument;
  for (;;) {
    const CXCursorKind kind = clang_getCursorKind(current);
    if (kind == CXCursor_StringLiteral) return current;
    if (kind != CXCursor_UnexposedExpr && kind != CXCursor_ParenExpr) return clang_getNullCursor();
    CXCursor child = clang_getNullCursor();
    clang_visitChildren(current, takeFirstChild, &child);
    if (clang_Cursor_isNull(child) != 0) return child;
    current = child;
  }
}

struct FileOffset {
  CXFile file = nullptr;
  unsigned offset = 0;
  bool valid = false;
};

// Where `location` is written, when that is in a file as it stands there:
// not inside a macro's definition (a macro's argument is written at the use).
FileOffset writtenAt(CXSourceLocation location) {
  FileOffset spelled;
  FileOffset placed;
  clang_getSpellingLocation(location, &spelled.file, nullptr, nullptr, &spelled.offset);
  clang_getFileLocation(location, &placed.file, nullptr, nullptr, &placed.offset);
  spelled.valid = spelled.file != nullptr && clang_File_isEqual(spelled.file, placed.file) != 0 &&
                  spelled.offset == placed.offset;
  return spelled;
}

// The value of the escape sequence whose backslash stands before `i` in a
// literal's spelling (whose closing quote is at `end`); leaves `i` after it.
int readEscape(const std::string& spelling, std::size_t end, std::size_t& i) {
  const char kind = spelling[i];
  int value = 0;
  auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
  if (isOctal(kind)) {
    value = kind - '0';
    ++i;
    for (int digits = 1; digits < 3 && i < end && isOctal(spelling[i]); ++digits, ++i)
      value = value * 8 + (spelling[i] - '0');
    return value;
  }
  if (kind == 'x') {
    for (++i; i < end && std::isxdigit(static_cast<unsigned char>(spelling[i])) != 0; ++i) {
      const int digit = static_cast<unsigned char>(spelling[i]);
      value =
          value * 16 + (std::isdigit(digit) != 0 ? digit - '0' : std::tolower(digit) - 'a' + 10);
    }
    return value;
  }
  static const char kSimple[] = "abfnrtv";
  static const unsigned char kValues[] = "\a\b\f\n\r\t\v";
  const char* simple = std::strchr(kSimple, kind);
  ++i;
  return simple != nullptr ? kValues[simple - kSimple] : static_cast<unsigned char>(kind);
}

// The characters of one ordinary string literal token with the file offset
// of each; an escape sequence yields its character with no offset. False
// for a token that is not an ordinary literal (a prefix, a raw string).
bool decodeLiteral(const std::string& spelling, unsigned tokenOffset, std::string& chars,
                   std::vector<long>& offsets) {
  if (spelling.size() < 2 || spelling.front() != '"' || spelling.back() != '"') return false;
  const std::size_t end = spelling.size() - 1;
  for (std::size_t i = 1; i < end;) {
    if (spelling[i] != '\\') {
      chars.push_back(spelling[i]);
      offsets.push_back(static_cast<long>(tokenOffset + i));
      ++i;
      continue;
    }
    // An escape: only its length matters for the offsets, and its value for
    // matching the text clang evaluated.
    if (++i >= end) return false;
    chars.push_back(static_cast<char>(readEscape(spelling, end, i)));
    offsets.push_back(-1);
  }
  return true;
}

struct Segment {
  std::string chars;
  std::vector<long> offsets;
  long use = -1;  // a macro's: where its name stands in the file
};

// Places the literal tokens' characters in `literal`: those before the first
// token that is not a plain literal (a macro) from the front, those after the
// last one from the back, each checked against the evaluated text.
void placeSegments(const std::vector<std::pair<bool, Segment>>& tokens, FormatLiteral& literal) {
  std::size_t front = 0;
  std::size_t position = 0;
  for (; front < tokens.size() && tokens[front].first; ++front) {
    const Segment& segment = tokens[front].second;
    if (literal.text.compare(position, segment.chars.size(), segment.chars) != 0) return;
    for (std::size_t i = 0; i < segment.offsets.size(); ++i)
      literal.sourceOffsets[position + i] = segment.offsets[i];
    position += segment.chars.size();
  }
  if (front == tokens.size()) return;
  const std::size_t spelledFrom = position;
  std::size_t back = tokens.size();
  position = literal.text.size();
  while (back > front && tokens[back - 1].first) {
    const Segment& segment = tokens[back - 1].second;
    if (segment.chars.size() > position) return;
    position -= segment.chars.size();
    if (literal.text.compare(position, segment.chars.size(), segment.chars) != 0) return;
    for (std::size_t i = 0; i < segment.offsets.size(); ++i)
      literal.sourceOffsets[position + i] = segment.offsets[i];
    --back;
  }
  // What one macro alone spells stands where that macro is used.
  if (back == front + 1 && spelledFrom <= position)
    std::fill(literal.macroOffsets.begin() + static_cast<long>(spelledFrom),
              literal.macroOffsets.begin() + static_cast<long>(position), tokens[front].second.use);
}

void locateCharacters(CXTranslationUnit unit, CXCursor stringLiteral, FormatLiteral& literal) {
  const CXSourceRange extent = clang_getCursorExtent(stringLiteral);
  const FileOffset begin = writtenAt(clang_getRangeStart(extent));
  const FileOffset end = writtenAt(clang_getRangeEnd(extent));
  if (!begin.valid || !end.valid || clang_File_isEqual(begin.file, end.file) == 0 ||
      end.offset <= begin.offset)
    return;
  literal.file = takeString(clang_getFileName(begin.file));
  literal.sourceFile = begin.file;
  const CXSourceRange written =
      clang_getRange(clang_getLocationForOffset(unit, begin.file, begin.offset),
                     clang_getLocationForOffset(unit, begin.file, end.offset));
  CXToken* tokens = nullptr;
  unsigned count = 0;
  clang_tokenize(unit, written, &tokens, &count);
  std::vector<std::pair<bool, Segment>> segments;
  bool wellFormed = count > 0;
  for (unsigned i = 0; i < count && wellFormed; ++i) {
    const std::string spelling = takeString(clang_getTokenSpelling(unit, tokens[i]));
    const CXTokenKind kind = clang_getTokenKind(tokens[i]);
    if (kind == CXToken_Comment) continue;
    Segment segment;
    unsigned offset = 0;
    clang_getSpellingLocation(clang_getTokenLocation(unit, tokens[i]), nullptr, nullptr, nullptr,
                              &offset);
    if (kind == CXToken_Literal && decodeLiteral(spelling, offset, segment.chars, segment.offsets))
      segments.emplace_back(true, std::move(segment));
    else if (kind == CXToken_Identifier || kind == CXToken_Literal) {
      segment.use = static_cast<long>(offset);
      segments.emplace_back(false, std::move(segment));
    }
    else
      wellFormed = false;  // not a concatenation of literals and macros
  }
  clang_disposeTokens(unit, tokens, count);
  if (wellFormed) placeSegments(segments, literal);
}

// The text of `stringLiteral` read from its spelling, as clang prints it
// once concatenated and its macros expanded (a NUL or a byte beyond ASCII
// as an escape), and as long as its type says; nothing when it is not an
// ordinary literal or does not read back to that length.
std::optional<std::string> spelledText(CXCursor stringLiteral) {
  const long long size = clang_getArraySize(clang_getCursorType(stringLiteral));
  std::string text;
  std::vector<long> ignored;
  if (size <= 0 ||
      !decodeLiteral(takeString(clang_getCursorSpelling(stringLiteral)), 0, text, ignored) ||
      text.size() != static_cast<unsigned long long>(size) - 1)
    return std::nullopt;
  return text;
}

}  // namespace

std::optional<FormatLiteral> readFormatLiteral(CXTranslationUnit unit, CXCursor argument) {
  const CXCursor stringLiteral = stringLiteralOf(argument);
  if (clang_Cursor_isNull(stringLiteral) != 0) return std::nullopt;
  // libclang evaluates a literal as the pointer it decays to (the implicit
  // conversion over it), not as the array itself (an array's initialiser, a
  // branch of a conditional), and hands the value over as a C string, which
  // ends at a NUL inside the literal. The spelling has the whole text; the
  // value, where there is one, vouches for it up to that NUL.
  std::optional<std::string> value;
  CXEvalResult evaluated = clang_Cursor_Evaluate(argument);
  if (evaluated == nullptr) evaluated = clang_Cursor_Evaluate(stringLiteral);
  if (evaluated != nullptr) {
    if (clang_EvalResult_getKind(evaluated) == CXEval_StrLiteral)
      value = clang_EvalResult_getAsStr(evaluated);
    clang_EvalResult_dispose(evaluated);
  }
  std::optional<std::string> spelled = spelledText(stringLiteral);
  if (spelled && value && spelled->compare(0, value->size(), *value) != 0) spelled.reset();
  if (!spelled && !value) return std::nullopt;
  FormatLiteral result;
  result.text = spelled ? std::move(*spelled) : std::move(*value);
  result.sourceOffsets.assign(result.text.size(), -1);
  result.macroOffsets.assign(result.text.size(), -1);
  result.start = clang_getRangeStart(clang_getCursorExtent(stringLiteral));
  locateCharacters(unit, stringLiteral, result);
  return result;
}

}  // namespace mmlib_format_check
