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
#include "format_literal.h"
#include "format_rules.h"
#include "libclang_text.h"
#include "source_path.h"

namespace mmlib_format_check {
namespace {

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
  const CompileCommand* command;
  FileResult* result;
};

// Where `location` stands as written: a macro's argument where it is
// written, a macro's own text where the outermost macro is used. The source
// line goes to `line` when asked for.
Position placeOf(const Visit& visit, CXSourceLocation location, std::string* line = nullptr) {
  CXFile file = nullptr;
  Position position;
  clang_getFileLocation(location, &file, &position.line, &position.column, &position.offset);
  if (file == nullptr) return position;
  position.file =
      normalisedPath(takeString(clang_getFileName(file)), visit.command->directory);
  std::size_t size = 0;
  const char* contents = clang_getFileContents(visit.unit, file, &size);
  if (line != nullptr && contents != nullptr && position.offset <= size) {
    const std::string_view text(contents, size);
    const std::size_t begin = text.rfind('\n', position.offset == 0 ? 0 : position.offset - 1);
    const std::size_t first = begin == std::string_view::npos || position.offset == 0 ? 0 : begin + 1;
    const std::size_t end = std::min(text.find('\n', position.offset), size);
    *line = std::string(text.substr(first, end - first));
    if (!line->empty() && line->back() == '\r') line->pop_back();
  }
  return position;
}

// The call as written, from its first token to its last, every run of
// blanks and line breaks between tokens one space, comments left out: the
// same text wherever the call moves.
std::string callTextOf(CXTranslationUnit unit, CXCursor call) {
  const CXSourceRange extent = clang_getCursorExtent(call);
  CXFile file = nullptr;
  CXFile endFile = nullptr;
  unsigned begin = 0;
  unsigned end = 0;
  clang_getExpansionLocation(clang_getRangeStart(extent), &file, nullptr, nullptr, &begin);
  clang_getExpansionLocation(clang_getRangeEnd(extent), &endFile, nullptr, nullptr, &end);
  if (file == nullptr || clang_File_isEqual(file, endFile) == 0 || end < begin) return {};
  const CXSourceRange written = clang_getRange(clang_getLocationForOffset(unit, file, begin),
                                               clang_getLocationForOffset(unit, file, end));
  CXToken* tokens = nullptr;
  unsigned count = 0;
  clang_tokenize(unit, written, &tokens, &count);
  std::string text;
  unsigned previousEnd = begin;
  for (unsigned i = 0; i < count; ++i) {
    if (clang_getTokenKind(tokens[i]) == CXToken_Comment) continue;
    const CXSourceRange token = clang_getTokenExtent(unit, tokens[i]);
    unsigned tokenBegin = 0;
    unsigned tokenEnd = 0;
    clang_getSpellingLocation(clang_getRangeStart(token), nullptr, nullptr, nullptr, &tokenBegin);
    clang_getSpellingLocation(clang_getRangeEnd(token), nullptr, nullptr, nullptr, &tokenEnd);
    if (!text.empty() && tokenBegin > previousEnd) text += ' ';
    text += takeString(clang_getTokenSpelling(unit, tokens[i]));
    previousEnd = tokenEnd;
  }
  clang_disposeTokens(unit, tokens, count);
  return text;
}

// Where a finding of the format stands: at its conversion in the literal,
// or where the literal starts when the conversion is not written plainly
// in the file (a macro's text, an escape sequence).
CXSourceLocation conversionLocation(CXTranslationUnit unit, const FormatLiteral& format,
                                    std::size_t offset) {
  if (format.sourceFile != nullptr && offset < format.sourceOffsets.size() &&
      format.sourceOffsets[offset] >= 0)
    return clang_getLocationForOffset(unit, format.sourceFile,
                                      static_cast<unsigned>(format.sourceOffsets[offset]));
  return format.start;
}

void checkCall(const Visit& visit, CXCursor call, CXCursor method) {
  const CXSourceLocation location = clang_getCursorLocation(call);
  if (clang_Location_isInSystemHeader(location) != 0) return;
  const CXSourceRange extent = clang_getCursorExtent(call);
  CXFile callFile = nullptr;
  clang_getExpansionLocation(clang_getRangeStart(extent), &callFile, nullptr, nullptr, nullptr);
  if (callFile == nullptr) return;

  const int formatIndex = clang_Cursor_getNumArguments(method) - 1;
  const int argumentCount = clang_Cursor_getNumArguments(call);
  if (argumentCount <= formatIndex) return;
  const std::optional<FormatLiteral> format = readFormatLiteral(
      visit.unit, clang_Cursor_getArgument(call, static_cast<unsigned>(formatIndex)));
  if (!format) return;  // not a literal: checked at run time by no one
  CallArguments arguments;
  if (!describeArguments(call, static_cast<unsigned>(formatIndex + 1), arguments)) return;

  // The call's place: where its first token stands, or its outermost macro.
  CXFile file = nullptr;
  Position callPosition;
  clang_getExpansionLocation(clang_getRangeStart(extent), &file, &callPosition.line,
                             &callPosition.column, &callPosition.offset);
  callPosition.file = normalisedPath(takeString(clang_getFileName(file)), visit.command->directory);
  std::vector<std::string>& filesWithCalls = visit.result->filesWithCalls;
  if (filesWithCalls.empty() || filesWithCalls.back() != callPosition.file)
    filesWithCalls.push_back(callPosition.file);
  std::vector<RuleFinding> rules = checkFormat(format->text, arguments.arguments);
  // Only a call with findings is known by its text (most calls are right).
  const std::string callText = rules.empty() ? std::string() : callTextOf(visit.unit, call);
  unsigned order = 0;
  for (RuleFinding& rule : rules) {
    Finding finding;
    const std::size_t argumentIndex = static_cast<std::size_t>(formatIndex) + rule.argument;
    const CXSourceLocation at =
        rule.argument > 0 && argumentIndex < static_cast<std::size_t>(argumentCount)
            ? clang_getRangeStart(clang_getCursorExtent(
                  clang_Cursor_getArgument(call, static_cast<unsigned>(argumentIndex))))
            : conversionLocation(visit.unit, *format, rule.offset);
    finding.position = placeOf(visit, at, &finding.sourceLine);
    if (finding.position.file.empty()) finding.position = callPosition;
    finding.call = callPosition;
    finding.callText = callText;
    finding.order = order++;
    finding.severity = rule.severity;
    finding.rule = std::move(rule.rule);
    finding.message = std::move(rule.message);
    finding.note = std::move(rule.note);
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
    visit.result->edits.emplace_back(
        visit.result->findings.size() - 1,
        Edit{normalisedPath(format->file, visit.command->directory), static_cast<unsigned>(first),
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

CXErrorCode parse(CXIndex index, const std::vector<std::string>& arguments,
                  CXTranslationUnit& unit) {
  std::vector<const char*> argv(arguments.size());
  std::transform(arguments.begin(), arguments.end(), argv.begin(),
                 [](const std::string& argument) { return argument.c_str(); });
  return clang_parseTranslationUnit2FullArgv(
      index, nullptr, argv.data(), static_cast<int>(argv.size()), nullptr, 0,
      CXTranslationUnit_IgnoreNonErrorsFromIncludedFiles, &unit);
}

// The options that clang's errors call unknown ("unknown argument:
// '-fno-gnu-unique'", "unknown argument '-fx'; did you mean '-fy'?"); empty
// when any other error stands beside them.
std::vector<std::string> unknownArguments(CXTranslationUnit unit) {
  constexpr std::string_view kUnknown = "unknown argument";
  std::vector<std::string> unknown;
  const unsigned count = clang_getNumDiagnostics(unit);
  for (unsigned i = 0; i < count; ++i) {
    CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
    const bool isError = clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error;
    const std::string text = takeString(clang_getDiagnosticSpelling(diagnostic));
    clang_disposeDiagnostic(diagnostic);
    if (!isError) continue;
    const std::size_t open = text.find('\'');
    const std::size_t close = open == std::string::npos ? open : text.find('\'', open + 1);
    if (text.compare(0, kUnknown.size(), kUnknown) != 0 || close == std::string::npos) return {};
    unknown.push_back(text.substr(open + 1, close - open - 1));
  }
  return unknown;
}

}  // namespace

FileResult checkTranslationUnit(CXIndex index, const CompileCommand& command) {
  FileResult result;
  std::vector<std::string> arguments = command.arguments;
  CXTranslationUnit unit = nullptr;
  CXErrorCode status = parse(index, arguments, unit);
  // Options the driver was not asked about (it could not be run), or took
  // one by one but not together: dropped, and the unit parsed once more.
  const std::vector<std::string> unknown = status == CXError_Success && unit != nullptr
                                               ? unknownArguments(unit)
                                               : std::vector<std::string>();
  if (!unknown.empty()) {
    for (const std::string& option : unknown) {
      arguments.erase(std::remove(arguments.begin() + 1, arguments.end(), option), arguments.end());
      result.droppedOptions.push_back(option);
    }
    clang_disposeTranslationUnit(unit);
    unit = nullptr;
    status = parse(index, arguments, unit);
  }
  if (status != CXError_Success || unit == nullptr) {
    result.failure = "mmlib-format-check: " + command.file +
                     ": cannot be parsed: libclang could not run its compile command (error " +
                     std::to_string(static_cast<int>(status)) + ")\n";
    return result;
  }
  const std::string errors = diagnosticsOf(unit);
  // A value the command's options lost (a front end's option read alone)
  // can make clang parse another input: then this file's calls are unread.
  const std::string parsed =
      normalisedPath(takeString(clang_getTranslationUnitSpelling(unit)), command.directory);
  if (!errors.empty()) {
    result.failure = "mmlib-format-check: " + command.file + ": cannot be parsed:\n" + errors;
  } else if (parsed != command.file) {
    result.failure = "mmlib-format-check: " + command.file +
                     ": cannot be checked: its command has clang parse " + parsed + " instead\n";
  } else {
    Visit visit{unit, &command, &result};
    clang_visitChildren(clang_getTranslationUnitCursor(unit), visitNode, &visit);
  }
  clang_disposeTranslationUnit(unit);
  return result;
}

}  // namespace mmlib_format_check
