// finding.h: one diagnostic of the checker and one in-place edit of --fix.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_FINDING_H
#define MMLIB_FORMAT_CHECK_FINDING_H

#include <string>
#include <vector>

namespace mmlib_format_check {

enum class Severity { kWarning, kError };

// A place in a file as compilers name it: the path normalised, the line
// and the column counted from 1, the column in bytes (as clang counts it).
struct Position {
  std::string file;
  unsigned line = 0;
  unsigned column = 0;
  unsigned offset = 0;  // in bytes from the file's start
};

struct Finding {
  // Where the finding stands: the conversion in the literal for a form
  // error (where the one macro that spells it is used), the argument for a
  // type error; the literal's start where the conversion cannot be placed
  // (spelled by an escape, by one of several macros).
  Position position;
  // Where the call stands (its first character; a call made through a
  // macro, where the outermost macro is used), and its text as written with
  // every run of blanks one space: what a baseline knows it by.
  Position call;
  std::string callText;
  // Order of the finding within its call (the conversions' order), so that
  // the findings of one call keep their order once sorted.
  unsigned order = 0;
  Severity severity = Severity::kError;
  std::string rule;  // the problem's name, e.g. "windows-form"
  std::string message;
  // The fix as a note ("write '%llu' instead"); empty when there is none.
  std::string note;
  // The source line of `position`, for the caret.
  std::string sourceLine;
  // For a format that the call names through a constant: where the
  // conversion stands in the literal that defines it, shown as a second
  // note, as clang's "format string is defined here"; no file when none.
  Position definition;
  std::string definitionLine;
  // The template instantiation the call was checked in ("show(int)");
  // empty for a call outside one.
  std::string instantiation;
  // Reported only when asked for (--non-literal): a format that is not a
  // literal, with arguments after it.
  bool onRequest = false;
  // Set when --fix has rewritten the conversion in the file.
  bool fixed = false;
};

// Replace `length` bytes at `offset` of `file` with `replacement`.
struct Edit {
  std::string file;
  unsigned offset = 0;
  unsigned length = 0;
  std::string replacement;
};

// One of clang's errors in a unit it could not parse whole: where it stands
// (no file when clang gives it no place) and what clang says there, as
// "error: expected ';' after expression".
struct ParseError {
  std::string file;
  unsigned line = 0;
  unsigned column = 0;
  std::string text;
};

// What checking one translation unit yields.
struct FileResult {
  // Why the unit could not be checked at all (libclang refused its command,
  // or parsed another file): then the run ends with status 2.
  std::string failure;
  // clang's errors in a unit it parsed only in part (C++ that the build's
  // compiler reads and this clang does not yet): the calls it could read are
  // checked all the same, and the run warns of the unit (an error under
  // --parse-errors=error).
  std::vector<ParseError> parseErrors;
  std::vector<Finding> findings;
  // For each finding that --fix may rewrite, the index of its finding.
  std::vector<std::pair<std::size_t, Edit>> edits;
  // The files holding a message call, whose suppressions --verbose reviews.
  std::vector<std::string> filesWithCalls;
  // The options clang called unknown when it parsed the unit, dropped for a
  // second parse (--verbose names them).
  std::vector<std::string> droppedOptions;
};

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FINDING_H
