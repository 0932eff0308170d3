// format_rules.cpp: the definitions of what format_rules.h declares.
// SPDX-License-Identifier: MIT
#include "format_rules.h"

#include <array>

#include "problem_names.h"

namespace mmlib_format_check {

namespace dialect = mmlib::format_internal;

// Pulls findings from the dialect's checker one at a time until next returns false, and turns each
// into a RuleFinding in the same order; the result is empty when the checker reports nothing.
std::vector<RuleFinding> checkFormat(const std::string& format,
                                     const std::vector<dialect::Argument>& arguments) {
  std::vector<RuleFinding> findings;
  dialect::Checker checker(format.data(), format.size(), arguments.data(), arguments.size());
  dialect::Finding finding{};
  std::array<char, 512> message{};
  while (checker.next(finding)) {
    // Made afresh on each pass, so a replacement, note or argument set for one finding cannot
    // carry over to the next.
    RuleFinding rule;
    rule.severity =
        finding.severity == dialect::Severity::kError ? Severity::kError : Severity::kWarning;
    // The buffer is reused for each finding, so the text is copied out by its returned length
    // before the next pass overwrites it.
    const std::size_t length = dialect::writeMessage(format.data(), format.size(), finding,
                                                     message.data(), message.size());
    rule.message.assign(message.data(), length);
    rule.offset = finding.offset;
    rule.length = finding.length;
    rule.rule = problemName(finding.problem);
    // Only a certain fix becomes a replacement. With a fix of "ld", a certain one gives the
    // replacement "ld" and the note "write 'ld' instead"; an uncertain one gives only the
    // "perhaps" note, and a fix of length 0 gives neither.
    if (finding.fixCertain && finding.fixLength > 0)
      rule.replacement.emplace(finding.fix, finding.fixLength);
    if (finding.fixLength > 0) {
      const std::string fix(finding.fix, finding.fixLength);
      rule.note = finding.fixCertain ? "write '" + fix + "' instead"
                                     : "perhaps '" + fix + "', if that is what the argument is";
    }
    // A compiler points at the argument of a type error, and at the first
    // argument left over.
    if (finding.problem == dialect::Problem::kWrongType ||
        finding.problem == dialect::Problem::kClassArgument ||
        finding.problem == dialect::Problem::kExtraArguments)
      rule.argument = finding.argument;
    findings.push_back(std::move(rule));
  }
  return findings;
}

// There is no text to scan, so no Checker runs: the finding follows from the argument count alone,
// and offset, length and argument keep their zeros.
RuleFinding nonLiteralFormatFinding(std::size_t count) {
  const dialect::Finding finding = dialect::nonLiteralFormat(count);
  std::array<char, 512> message{};
  RuleFinding rule;
  rule.severity =
      finding.severity == dialect::Severity::kError ? Severity::kError : Severity::kWarning;
  rule.message.assign(message.data(),
                      dialect::writeMessage("", 0, finding, message.data(), message.size()));
  rule.rule = problemName(finding.problem);
  // An uncertain fix also takes the else branch, where its text is dropped in favour of the
  // general advice.
  if (finding.fixCertain && finding.fixLength > 0) {
    rule.replacement.emplace(finding.fix, finding.fixLength);
    rule.note = "write '" + *rule.replacement +
                "' before the format: its text is then printed as it stands";
  } else {
    rule.note =
        "a call through MMLIB_LOG (or its _EVERY_N, _FIRST_N and _EVERY_SEC forms) "
        "checks such a format against its arguments at run time";
  }
  return rule;
}

}  // namespace mmlib_format_check
