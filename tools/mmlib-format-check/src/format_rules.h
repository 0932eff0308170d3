// format_rules.h: the dialect's rules (MMLibFormatDialect.h, the gate's too) run over one call.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_FORMAT_RULES_H
#define MMLIB_FORMAT_CHECK_FORMAT_RULES_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <MMLibFormatDialect.h>

#include "finding.h"

namespace mmlib_format_check {

struct RuleFinding {
  Severity severity = Severity::kError;
  std::string rule;  // the problem's name (problem_names.h)
  std::string message;
  // The characters of the format (as the caller wrote it) the finding is
  // about, and the standard spelling that replaces them when it is certain.
  std::size_t offset = 0;
  std::size_t length = 0;
  std::optional<std::string> replacement;
  // The fix as a note for the reader, certain or not; empty when none.
  std::string note;
  // The argument the finding is about (1-based after the format), where a
  // compiler points for a type error; 0 to point at the conversion.
  std::size_t argument = 0;
};

// Checks `format` against the variadic `arguments` of a call.
std::vector<RuleFinding> checkFormat(const std::string& format,
                                     const std::vector<mmlib::format_internal::Argument>& arguments);

// The finding of a call whose format is not a literal, with `count`
// arguments after the format: its replacement is the text to insert before
// the format, and it stands at the format (offset and length 0).
RuleFinding nonLiteralFormatFinding(std::size_t count);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FORMAT_RULES_H
