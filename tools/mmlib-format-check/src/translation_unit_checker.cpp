// translation_unit_checker.cpp: the definitions of what translation_unit_checker.h declares.
// SPDX-License-Identifier: MIT
#include "translation_unit_checker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "argument_type.h"
#include "compiler_defaults.h"
#include "format_literal.h"
#include "format_rules.h"
#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

// The compile command as libclang runs it: the build's outputs are left
// alone (no dependency files), warnings are off (the build's -Werror must not
// stop a check), and passing a class object to `...`, which clang refuses but
// g++ compiles, is allowed so that the call can be reported as the rules say.
std::vector<std::string> parseArguments(const CompileCommand& command,
                                        const CheckOptions& options) {
  static const std::array<std::string_view, 4> kWithValue = {"-MF", "-MT", "-MQ", "-o"};
  static const std::array<std::string_view, 4> kAlone = {"-MD", "-MMD", "-M", "-MM"};
  const std::vector<std::string>& given = command.arguments;
  if (given.empty()) return {};
  // The compiler, then the directory its command runs in.
  std::vector<std::string> arguments = {given.front(), "-working-directory", command.directory};
  // A command without a standard compiles in its compiler's default, which
  // libclang's need not be (g++ 12: gnu++17, clang 14: gnu++14).
  if (!namesStandard(given)) {
    std::string standard = defaultStandardOf(given.front());
    if (!standard.empty()) arguments.push_back(std::move(standard));
  }
  for (std::size_t i = 1; i < given.size(); ++i) {
    const std::string& argument = given[i];
    if (std::find(kWithValue.begin(), kWithValue.end(), argument) != kWithValue.end()) {
      ++i;
      continue;
    }
    if (std::find(kAlone.begin(), kAlone.end(), argument) != kAlone.end()) continue;
    arguments.push_back(argument);
  }
  if (!options.resourceDirectory.empty()) {
    arguments.emplace_back("-resource-dir");
    arguments.push_back(options.resourceDirectory);
  }
  arguments.emplace_back("-fsyntax-only");
  arguments.emplace_back("-w");
  arguments.emplace_back("-Wno-non-pod-varargs");
  // The gate's own compile-time check (C++20) stops a unit at its first
  // wrong call; off, every gated and direct call is parsed and reported.
  arguments.emplace_back("-DMMLIB_LOG_NO_FORMAT_CHECK");
  return arguments;
}

constexpr std::array<std::string_view, 5> kMessageMethods = {"mmdebug", "mmerror", "mmDebug",
                                                             "mmError", "DebugMM"};

// Whether `method` is one of the message methods of the global class
// MMDebug: a variadic member whose last named parameter is its format.
bool isMessageMethod(CXCursor method) {
  if (clang_getCursorKind(method) != CXCursor_CXXMethod) return false;
  const std::string name = takeString(clang_getCursorSpelling(method));
  if (std::find(kMessageMethods.begin(), kMessageMethods.end(), name) == kMessageMethods.end())
    return false;
  const CXCursor owner = clang_getCursorSemanticParent(method);
  if (clang_getCursorKind(owner) != CXCursor_ClassDecl ||
      takeString(clang_getCursorSpelling(owner)) != "MMDebug")
    return false;
  if (clang_getCursorKind(clang_getCursorSemanticParent(owner)) != CXCursor_TranslationUnit)
    return false;
  const CXType type = clang_getCursorType(method);
  const int parameters = clang_getNumArgTypes(type);
  if (clang_isFunctionTypeVariadic(type) == 0 || parameters <= 0) return false;
  // The format: a const char* right before the "...".
  const CXType format =
      clang_getCanonicalType(clang_getArgType(type, static_cast<unsigned>(parameters - 1)));
  if (format.kind != CXType_Pointer) return false;
  const CXType pointee = clang_getPointeeType(format);
  return clang_isConstQualifiedType(pointee) != 0 &&
         (pointee.kind == CXType_Char_S || pointee.kind == CXType_Char_U);
}

struct Visit {
  CXTranslationUnit unit;
  FileResult* result;
};

void checkCall(const Visit& visit, CXCursor call, CXCursor method) {
  CXFile file = nullptr;
  unsigned line = 0;
  unsigned column = 0;
  const CXSourceLocation location = clang_getCursorLocation(call);
  clang_getExpansionLocation(location, &file, &line, &column, nullptr);
  if (file == nullptr || clang_Location_isInSystemHeader(location) != 0) return;

  const int formatIndex = clang_Cursor_getNumArguments(method) - 1;
  const int argumentCount = clang_Cursor_getNumArguments(call);
  if (argumentCount <= formatIndex) return;
  const std::optional<FormatLiteral> format = readFormatLiteral(
      visit.unit, clang_Cursor_getArgument(call, static_cast<unsigned>(formatIndex)));
  if (!format) return;  // not a literal: checked at run time by no one
  CallArguments arguments;
  if (!describeArguments(call, static_cast<unsigned>(formatIndex + 1), arguments)) return;

  Position position{takeString(clang_getFileName(file)), line, column};
  unsigned order = 0;
  for (RuleFinding& rule : checkFormat(format->text, arguments.arguments)) {
    Finding finding{position, order++, rule.severity, std::move(rule.message), false};
    visit.result->findings.push_back(std::move(finding));
    if (!rule.replacement || rule.length == 0 || rule.offset + rule.length > format->text.size())
      continue;
    // Rewritable only where the whole conversion is written plainly in one
    // literal token of the file.
    const long first = format->sourceOffsets[rule.offset];
    bool plain = first >= 0;
    for (std::size_t i = 1; plain && i < rule.length; ++i)
      plain = format->sourceOffsets[rule.offset + i] == first + static_cast<long>(i);
    if (!plain) continue;
    visit.result->edits.emplace_back(visit.result->findings.size() - 1,
                                     Edit{format->file, static_cast<unsigned>(first),
                                          static_cast<unsigned>(rule.length), *rule.replacement});
  }
}

CXChildVisitResult visitNode(CXCursor cursor, CXCursor parent, CXClientData data) {
  const Visit& visit = *static_cast<const Visit*>(data);
  // The standard library's and the system's declarations hold no calls of
  // ours: skipping them is most of the walk.
  if (clang_getCursorKind(parent) == CXCursor_TranslationUnit &&
      clang_Location_isInSystemHeader(clang_getCursorLocation(cursor)) != 0)
    return CXChildVisit_Continue;
  if (clang_getCursorKind(cursor) == CXCursor_CallExpr) {
    const CXCursor method = clang_getCursorReferenced(cursor);
    if (isMessageMethod(method)) checkCall(visit, cursor, method);
  }
  return CXChildVisit_Recurse;
}

std::string diagnosticsOf(CXTranslationUnit unit) {
  std::string text;
  const unsigned count = clang_getNumDiagnostics(unit);
  for (unsigned i = 0; i < count; ++i) {
    CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
    if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
      text +=
          takeString(clang_formatDiagnostic(diagnostic, clang_defaultDiagnosticDisplayOptions()));
      text += '\n';
    }
    clang_disposeDiagnostic(diagnostic);
  }
  return text;
}

}  // namespace

FileResult checkTranslationUnit(CXIndex index, const CompileCommand& command,
                                const CheckOptions& options) {
  FileResult result;
  const std::vector<std::string> arguments = parseArguments(command, options);
  std::vector<const char*> argv(arguments.size());
  std::transform(arguments.begin(), arguments.end(), argv.begin(),
                 [](const std::string& argument) { return argument.c_str(); });

  CXTranslationUnit unit = nullptr;
  const CXErrorCode status = clang_parseTranslationUnit2FullArgv(
      index, nullptr, argv.data(), static_cast<int>(argv.size()), nullptr, 0,
      CXTranslationUnit_IgnoreNonErrorsFromIncludedFiles, &unit);
  if (status != CXError_Success || unit == nullptr) {
    result.failure = "mmlib-format-check: " + command.file +
                     ": cannot be parsed: libclang could not run its compile command (error " +
                     std::to_string(static_cast<int>(status)) + ")\n";
    return result;
  }
  const std::string errors = diagnosticsOf(unit);
  if (!errors.empty()) {
    result.failure = "mmlib-format-check: " + command.file + ": cannot be parsed:\n" + errors;
  } else {
    Visit visit{unit, &result};
    clang_visitChildren(clang_getTranslationUnitCursor(unit), visitNode, &visit);
  }
  clang_disposeTranslationUnit(unit);
  return result;
}

}  // namespace mmlib_format_check
