// format_rules.cpp: the definitions of what format_rules.h declares.
// SPDX-License-Identifier: MIT
#include "format_rules.h"

#include "problem_names.h"

#include <MMLibFormatDialect.h>

#include <algorithm>
#include <array>

namespace mmlib_format_check {
namespace {

namespace dialect = mmlib::format_internal;

// The dialect's description of an argument, after the default promotions.
dialect::Argument toDialect(const ArgumentType& type) {
  dialect::Argument argument{dialect::ArgumentKind::kOther, 0, type.spelling.c_str()};
  switch (type.kind) {
    case ArgumentKind::kInteger:
      argument.kind =
          type.isScopedEnum ? dialect::ArgumentKind::kScopedEnum : dialect::ArgumentKind::kInteger;
      argument.size = type.promotedSize;
      break;
    case ArgumentKind::kFloating:
      argument.kind =
          type.isLongDouble ? dialect::ArgumentKind::kLongDouble : dialect::ArgumentKind::kDouble;
      argument.size = type.promotedSize;
      break;
    case ArgumentKind::kCharPointer:
      argument.kind = dialect::ArgumentKind::kCharPointer;
      break;
    case ArgumentKind::kWideCharPointer:
      argument.kind = dialect::ArgumentKind::kWideCharPointer;
      break;
    case ArgumentKind::kObjectPointer:
      argument.kind = dialect::ArgumentKind::kObjectPointer;
      break;
    case ArgumentKind::kNullPointer:
      argument.kind = dialect::ArgumentKind::kNullPointer;
      break;
    case ArgumentKind::kClass:
      argument.kind = type.classRole == ClassRole::kString ? dialect::ArgumentKind::kString
                      : type.classRole == ClassRole::kSmartPointer
                          ? dialect::ArgumentKind::kSmartPointer
                          : dialect::ArgumentKind::kClass;
      break;
    case ArgumentKind::kFunctionPointer:
    case ArgumentKind::kOther:
    case ArgumentKind::kUnknown:
      break;
  }
  return argument;
}

}  // namespace

std::vector<RuleFinding> checkFormat(const std::string& format,
                                     const std::vector<ArgumentType>& arguments) {
  std::vector<RuleFinding> findings;
  // An argument whose type depends on a template parameter cannot be
  // checked, nor can those after it be matched with their conversions.
  if (std::any_of(arguments.begin(), arguments.end(),
                  [](const ArgumentType& type) { return type.kind == ArgumentKind::kUnknown; }))
    return findings;
  std::vector<dialect::Argument> described(arguments.size());
  std::transform(arguments.begin(), arguments.end(), described.begin(), toDialect);

  dialect::Checker checker(format.data(), format.size(), described.data(), described.size());
  dialect::Finding finding{};
  std::array<char, 512> message{};
  while (checker.next(finding)) {
    RuleFinding rule;
    rule.severity =
        finding.severity == dialect::Severity::kError ? Severity::kError : Severity::kWarning;
    const std::size_t length = dialect::writeMessage(format.data(), format.size(), finding,
                                                     message.data(), message.size());
    rule.message.assign(message.data(), length);
    rule.offset = finding.offset;
    rule.length = finding.length;
    rule.rule = problemName(finding.problem);
    if (finding.problem == dialect::Problem::kWindowsForm && finding.fixCertain &&
        finding.fixLength > 0)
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

}  // namespace mmlib_format_check
