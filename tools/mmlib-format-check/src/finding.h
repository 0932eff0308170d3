// finding.h: one diagnostic of the checker and one in-place edit of --fix.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_FINDING_H
#define MMLIB_FORMAT_CHECK_FINDING_H

#include <string>
#include <vector>

namespace mmlib_format_check {

enum class Severity { kWarning, kError };

// Where a call stands as its caller wrote it: for a call made through a
// macro, where the outermost macro is used.
struct Position {
  std::string file;
  unsigned line = 0;
  unsigned column = 0;
};

struct Finding {
  Position position;
  // Order of the finding within its call (the conversions' order), so that
  // the findings of one call keep their order once sorted.
  unsigned order = 0;
  Severity severity = Severity::kError;
  std::string message;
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

// What checking one translation unit yields.
struct FileResult {
  // clang's diagnostics when the unit does not parse (then it cannot be
  // checked, and the run ends with status 2).
  std::string failure;
  std::vector<Finding> findings;
  // For each finding that --fix may rewrite, the index of its finding.
  std::vector<std::pair<std::size_t, Edit>> edits;
};

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FINDING_H
