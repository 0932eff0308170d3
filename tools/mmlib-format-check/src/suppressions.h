// suppressions.h: NOLINT comments, read as clang-tidy 14 reads them, for the check mmlib-format.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SUPPRESSIONS_H
#define MMLIB_FORMAT_CHECK_SUPPRESSIONS_H

#include <map>
#include <string>
#include <vector>

#include "finding.h"

namespace mmlib_format_check {

// The rule name of a NOLINT block's begin or end comment that has no partner.
inline constexpr const char kUnmatchedNolintRule[] = "unmatched-nolint";

// The suppressions written in the source files, as clang-tidy spells them
// and as the clang-tidy of Debian's clang-tidy-14 reads them:
//   // NOLINT                      this line, every check
//   // NOLINT(mmlib-format)        this line, the checks listed: commas,
//                                  globs such as mmlib-* or *-format; an
//                                  entry starting with '-' is ignored, and
//                                  an empty list suppresses nothing
//   // NOLINTNEXTLINE(...)         the next line
//   // NOLINTBEGIN(...) ... // NOLINTEND(...)   what stands between them
// Anywhere on a line, in a comment or not, each of a line's directives
// counting. A block's end closes the last begin still open when both name
// the same checks (or none); an end that closes nothing, and a begin never
// closed, are errors of their file, reported as
// clang-tidy reports them, and suppress nothing. A finding is suppressed by
// a directive on its own line or on the line where its call starts (a call
// may span lines). Files are read once.
class Suppressions {
 public:
  // Whether a directive suppresses `finding`; marks that directive used.
  bool suppresses(const Finding& finding);

  // The unmatched begins and ends of NOLINT blocks of the files that hold a
  // finding of the check which no NOLINT or NOLINTNEXTLINE suppresses (as
  // clang-tidy 14 reads the blocks only for those), as findings of
  // kUnmatchedNolintRule.
  std::vector<Finding> errors() const;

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
    unsigned offset;        // in bytes from the file's start
    std::string text;       // as written, e.g. "NOLINT(mmlib-format)"
    std::string checks;     // its list, entries trimmed; empty when bare
    bool bare;              // no list: every check
    bool namesCheck;        // it applies to mmlib-format
    bool used = false;
  };
  struct Block {
    std::size_t begin;  // the directives' indexes
    std::size_t end;
  };
  struct File {
    std::vector<Directive> directives;
    std::vector<Block> blocks;
    std::vector<std::size_t> unmatched;  // directives without a partner
    std::vector<std::string> lines;
    bool blocksRead = false;
  };

  // Reads the directive whose "NOLINT" stands at `at` of `line` into
  // `directive`; false when it is no directive ("NOLINTX").
  static bool readDirective(const std::string& line, std::size_t at, Directive& directive);
  File& load(const std::string& path);
  static bool lineSuppresses(File& file, unsigned line);
  static bool blockSuppresses(File& file, unsigned offset);

  std::map<std::string, File> files_;
};

// Whether the check list of a NOLINT (without its parentheses) takes in
// mmlib-format as clang-tidy 14 reads one: each entry a glob ('*' any
// text), trimmed; entries starting with '-' left out.
bool listNamesCheck(const std::string& list);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SUPPRESSIONS_H
