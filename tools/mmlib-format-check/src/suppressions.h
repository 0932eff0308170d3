// suppressions.h: NOLINT comments, read as clang-tidy reads them, for the check mmlib-format.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SUPPRESSIONS_H
#define MMLIB_FORMAT_CHECK_SUPPRESSIONS_H

#include <map>
#include <string>
#include <vector>

#include "finding.h"

namespace mmlib_format_check {

// The suppressions written in the source files, as clang-tidy spells them:
//   // NOLINT                      this line, every check
//   // NOLINT(mmlib-format)        this line, the checks listed (commas, globs
//                                  such as mmlib-*, a leading '-' excludes)
//   // NOLINTNEXTLINE(...)         the next line
//   // NOLINTBEGIN(...) ... // NOLINTEND(...)   the lines between
// A finding is suppressed by a directive on its own line or on the line
// where its call starts (a call may span lines). Files are read once.
class Suppressions {
 public:
  // Whether a directive suppresses `finding`; marks that directive used.
  bool suppresses(const Finding& finding);

  // "file:line:column: note: ..." for each directive in `files` that names
  // mmlib-format (by name or glob, not a bare NOLINT, which other tools'
  // checks share) and has suppressed nothing.
  std::vector<std::string> unused(const std::vector<std::string>& files);

 private:
  enum class Kind { kLine, kNextLine, kBegin, kEnd };
  struct Directive {
    Kind kind;
    unsigned line;
    unsigned column;
    std::string text;  // as written, e.g. "NOLINT(mmlib-format)"
    bool bare;         // no list: every check
    bool namesCheck;   // the list matches mmlib-format
    bool used = false;
  };
  struct Region {
    unsigned first;
    unsigned last;
    std::size_t directive;  // the NOLINTBEGIN's index
  };
  struct File {
    std::vector<Directive> directives;
    std::vector<Region> regions;
  };

  File& load(const std::string& path);
  static bool suppressesLine(File& file, unsigned line);

  std::map<std::string, File> files_;
};

// Whether the check list of a NOLINT (without its parentheses) takes in
// mmlib-format: each entry a glob ('*' any text), a leading '-' excluding,
// the last entry that matches deciding, as clang-tidy's check lists do.
bool listNamesCheck(const std::string& list);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SUPPRESSIONS_H
