// problem_names.h: the dialect's problems by their rule names, for NOLINT, baselines and SARIF.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_PROBLEM_NAMES_H
#define MMLIB_FORMAT_CHECK_PROBLEM_NAMES_H

#include <MMLibFormatDialect.h>

#include <string>
#include <vector>

namespace mmlib_format_check {

// The check's name as NOLINT and clang-tidy's YAML name it.
inline constexpr const char kCheckName[] = "mmlib-format";

// Every problem the checker can report, in the dialect's order (its list
// MMLIB_FORMAT_PROBLEMS names each: "windows-form"; the SARIF rule id is
// "mmlib-format/windows-form").
std::vector<const mmlib::format_internal::ProblemRule*> reportedProblems();

// The rule name of `problem`.
std::string problemName(mmlib::format_internal::Problem problem);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_PROBLEM_NAMES_H
