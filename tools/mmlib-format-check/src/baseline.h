// baseline.h: the known findings of a tree, by file, problem and call, so that moving lines keeps them known.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_BASELINE_H
#define MMLIB_FORMAT_CHECK_BASELINE_H

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "finding.h"

namespace mmlib_format_check {

// A baseline file is text, one finding a line, sorted, so that it diffs well:
//   <file>\t<problem>\t<call>
// <file> relative to the baseline's own directory ('/'-separated), <problem>
// the problem's name, <call> the call's text with every run of blanks one
// space. An entry knows its call by the call's tokens, however they are
// spaced or broken over lines ("f(a,b)" is "f(a, b)"), so that reformatting
// keeps it known. A call with two findings of one problem has two lines.
// Lines starting with '#' are comments.
class Baseline {
 public:
  // Reads `path`; false with the reason in `error` when it cannot.
  bool load(const std::string& path, std::string& error);

  // Whether `finding` is known; each entry knows one finding.
  bool knows(const Finding& finding);

  // The entries that knew no finding of this run (fixed since, or changed).
  std::size_t unmatched() const;

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::string directory_;
  std::map<Key, std::size_t> counts_;
};

// Writes the baseline of `findings` to `path`; false with the reason in
// `error` when it cannot.
bool writeBaseline(const std::string& path, const std::vector<const Finding*>& findings,
                   std::string& error);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_BASELINE_H
