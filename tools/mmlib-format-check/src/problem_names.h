// problem_names.h: each problem of the dialect by a stable name, for rule ids, baselines and SARIF.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_PROBLEM_NAMES_H
#define MMLIB_FORMAT_CHECK_PROBLEM_NAMES_H

#include <MMLibFormatDialect.h>

#include <string>
#include <vector>

namespace mmlib_format_check {

// The check's name as NOLINT and clang-tidy's YAML name it.
inline constexpr const char kCheckName[] = "mmlib-format";

struct ProblemName {
  mmlib::format_internal::Problem problem;
  const char* name;         // "windows-form": the SARIF rule id is "mmlib-format/windows-form"
  const char* description;  // one sentence, for the SARIF rule
};

// Every problem the checker reports, in the dialect's order.
const std::vector<ProblemName>& problemNames();

// The name of `problem` ("" for kNone).
std::string problemName(mmlib::format_internal::Problem problem);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_PROBLEM_NAMES_H
