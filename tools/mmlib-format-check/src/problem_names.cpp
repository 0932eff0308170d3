// problem_names.cpp: the definitions of what problem_names.h declares.
// SPDX-License-Identifier: MIT
#include "problem_names.h"

namespace mmlib_format_check {

namespace dialect = mmlib::format_internal;

const std::vector<ProblemName>& problemNames() {
  // Names once given stay: baselines and SARIF consumers know findings by them.
  static const std::vector<ProblemName> kNames = {
      {dialect::Problem::kIncomplete, "incomplete", "The format ends inside a conversion."},
      {dialect::Problem::kUnknownConversion, "unknown-conversion",
       "A conversion character the C library does not know."},
      {dialect::Problem::kWritesMemory, "writes-memory",
       "%n writes to the program's memory; a debug message must not."},
      {dialect::Problem::kWindowsForm, "windows-form",
       "A Windows 'I' length that the channel does not rewrite, which the C library misreads."},
      {dialect::Problem::kLengthDoesNotApply, "length-does-not-apply",
       "A length modifier that the conversion does not take."},
      {dialect::Problem::kPercentWithOptions, "percent-with-options",
       "A '%' conversion with flags, width or precision: write %%."},
      {dialect::Problem::kLocaleDigitsFlag, "locale-digits-flag",
       "glibc's 'I' flag (the locale's digits) on a conversion no Windows length applies to."},
      {dialect::Problem::kMisnumbered, "misnumbered",
       "Numbered and unnumbered conversions mixed, or a number skipped."},
      {dialect::Problem::kRewrittenAfterPercent, "rewritten-after-percent",
       "An \"I64d\" after \"%%\", which the channel rewrites all the same."},
      {dialect::Problem::kMissingArgument, "missing-argument",
       "A conversion with no argument left for it."},
      {dialect::Problem::kWrongType, "wrong-type",
       "An argument of another type than its conversion takes."},
      {dialect::Problem::kClassArgument, "class-argument",
       "An object of class type passed through '...'."},
      {dialect::Problem::kExtraArguments, "extra-arguments",
       "More arguments than the format's conversions."},
      {dialect::Problem::kEmbeddedNul, "embedded-nul", "Text after a NUL, which nothing reads."},
  };
  return kNames;
}

std::string problemName(dialect::Problem problem) {
  for (const ProblemName& entry : problemNames())
    if (entry.problem == problem) return entry.name;
  return std::string();
}

}  // namespace mmlib_format_check
