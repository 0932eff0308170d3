// problem_names.cpp: the definitions of what problem_names.h declares.
// SPDX-License-Identifier: MIT
#include "problem_names.h"

namespace mmlib_format_check {

namespace dialect = mmlib::format_internal;

std::vector<const dialect::ProblemRule*> reportedProblems() {
  std::vector<const dialect::ProblemRule*> problems;
  for (const dialect::ProblemRule& rule : dialect::kProblems)
    if (rule.problem != dialect::Problem::kNone) problems.push_back(&rule);
  return problems;
}

std::string problemName(dialect::Problem problem) { return dialect::ruleOf(problem).rule; }

}  // namespace mmlib_format_check
