// translation_unit_checker.cpp: the definitions of what translation_unit_checker.h declares.
// SPDX-License-Identifier: MIT
#include "translation_unit_checker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "argument_type.h"
#include "format_argument.h"
#include "format_literal.h"
#include "format_rules.h"
#include "libclang_text.h"
#include "parse_errors.h"
#include "refused_command.h"
#include "source_path.h"
#include "system_prefix.h"
#include "template_instantiation.h"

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
  // The instantiations walked in the unit (by USR), each once.
  std::set<std::string>* instantiations;
  // The instantiation whose body is being walked; empty outside one.
  std::string instantiation;
};

// Where `location` stands as written: a macro's argument where it is
// written, a macro's own text where the outermost macro is used. The source
// line goes to `line` when asked for.
Position placeOf(const Visit& visit, CXSourceLocation location, std::string* line = nullptr) {
  CXFile file = nullptr;
  Position position;
  clang_getFileLocation(location, &file, &position.line, &position.column, &position.offset);
  if (file == nullptr) return position;
  position.file = normalisedPath(takeString(clang_getFileName(file)), visit.command->directory);
  std::size_t size = 0;
  const char* contents = clang_getFileContents(visit.unit, file, &size);
  if (line != nullptr && contents != nullptr && position.offset <= size) {
    const std::string_view text(contents, size);
    const std::size_t begin = text.rfind('\n', position.offset == 0 ? 0 : position.offset - 1);
    const std::size_t first =
        begin == std::string_view::npos || position.offset == 0 ? 0 : begin + 1;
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

// Where a finding of the format stands: at its conversion in the literal;
// where the macro that spells it is used, as clang places it; or where the
// literal starts when the conversion has no place of its own in the file
// (an escape sequence, several macros).
CXSourceLocation conversionLocation(CXTranslationUnit unit, const FormatLiteral& format,
                                    std::size_t offset) {
  if (format.sourceFile == nullptr || offset >= format.sourceOffsets.size()) return format.start;
  const long written = format.sourceOffsets[offset] >= 0 ? format.sourceOffsets[offset]
                                                         : format.macroOffsets[offset];
  if (written >= 0)
    return clang_getLocationForOffset(unit, format.sourceFile, static_cast<unsigned>(written));
  return format.start;
}

// The statement macros of the gate, whose format and arguments are written
// in their own "...": one more argument there is one more of the call.
constexpr std::array<std::string_view, 4> kGateMacros = {
    "MMLIB_LOG", "MMLIB_LOG_EVERY_N", "MMLIB_LOG_FIRST_N", "MMLIB_LOG_EVERY_SEC"};

// Where text can be inserted before `argument` so that the call gets one
// more argument there: its first character, when it is written in the file
// outside any macro, or inside the arguments of a gate's macro that is the
// call (written at its use, not in a macro's definition). Nothing otherwise:
// one more argument to a macro of the caller's may not reach the call.
std::optional<Edit> insertionBefore(const Visit& visit, CXCursor call, CXCursor argument,
                                    const std::string& text) {
  const CXSourceLocation start = clang_getRangeStart(clang_getCursorExtent(argument));
  CXFile file = nullptr;
  CXFile expansionFile = nullptr;
  CXFile callEndFile = nullptr;
  unsigned offset = 0;
  unsigned expansion = 0;
  unsigned callEnd = 0;
  clang_getFileLocation(start, &file, nullptr, nullptr, &offset);
  clang_getExpansionLocation(start, &expansionFile, nullptr, nullptr, &expansion);
  clang_getExpansionLocation(clang_getRangeEnd(clang_getCursorExtent(call)), &callEndFile, nullptr,
                             nullptr, &callEnd);
  if (file == nullptr || clang_File_isEqual(file, expansionFile) == 0) return std::nullopt;
  if (offset != expansion) {
    if (clang_File_isEqual(file, callEndFile) == 0 || offset < expansion || offset >= callEnd)
      return std::nullopt;
    CXToken* token =
        clang_getToken(visit.unit, clang_getLocationForOffset(visit.unit, file, expansion));
    if (token == nullptr) return std::nullopt;
    const std::string macro = takeString(clang_getTokenSpelling(visit.unit, *token));
    clang_disposeTokens(visit.unit, token, 1);
    if (std::find(kGateMacros.begin(), kGateMacros.end(), macro) == kGateMacros.end())
      return std::nullopt;
  }
  return Edit{normalisedPath(takeString(clang_getFileName(file)), visit.command->directory), offset,
              0, text};
}

// A call whose format is none that the compiler can read, with `count`
// arguments after it: found at the format, as clang's -Wformat-security and
// -Wformat-nonliteral place it.
void reportNonLiteral(const Visit& visit, CXCursor call, CXCursor format, std::size_t count,
                      const Position& callPosition) {
  RuleFinding rule = nonLiteralFormatFinding(count);
  Finding finding;
  finding.position =
      placeOf(visit, clang_getRangeStart(clang_getCursorExtent(format)), &finding.sourceLine);
  if (finding.position.file.empty()) finding.position = callPosition;
  finding.call = callPosition;
  finding.callText = callTextOf(visit.unit, call);
  finding.severity = rule.severity;
  finding.rule = std::move(rule.rule);
  finding.message = std::move(rule.message);
  finding.note = std::move(rule.note);
  finding.onRequest = count > 0;
  finding.instantiation = visit.instantiation;
  visit.result->findings.push_back(std::move(finding));
  if (!rule.replacement) return;
  if (std::optional<Edit> edit = insertionBefore(visit, call, format, *rule.replacement))
    visit.result->edits.emplace_back(visit.result->findings.size() - 1, std::move(*edit));
}

// A message call being checked: its format argument (at `formatIndex`) and
// where the call stands.
struct CallSite {
  CXCursor call;
  CXCursor format;
  std::size_t formatIndex;
  Position position;
};

// The findings of one literal that the call's format may be.
void checkLiteral(const Visit& visit, const CallSite& site, const ResolvedFormat& resolved,
                  const CallArguments& arguments, unsigned& order) {
  const FormatLiteral& format = resolved.literal;
  const CXCursor call = site.call;
  const Position& callPosition = site.position;
  const int argumentCount = clang_Cursor_getNumArguments(call);
  std::vector<RuleFinding> rules = checkFormat(format.text, arguments.arguments);
  // Only a call with findings is known by its text (most calls are right).
  const std::string callText = rules.empty() ? std::string() : callTextOf(visit.unit, call);
  for (RuleFinding& rule : rules) {
    Finding finding;
    const std::size_t argumentIndex = site.formatIndex + rule.argument;
    const bool atArgument =
        rule.argument > 0 && argumentIndex < static_cast<std::size_t>(argumentCount);
    const CXSourceLocation conversion = conversionLocation(visit.unit, format, rule.offset);
    // A format named through a constant: clang's place is the name at the
    // call, and its note shows the conversion where the format is defined.
    CXSourceLocation at = conversion;
    if (atArgument)
      at = clang_getRangeStart(clang_getCursorExtent(
          clang_Cursor_getArgument(call, static_cast<unsigned>(argumentIndex))));
    else if (resolved.throughConstant)
      at = clang_getRangeStart(clang_getCursorExtent(site.format));
    finding.position = placeOf(visit, at, &finding.sourceLine);
    if (finding.position.file.empty()) finding.position = callPosition;
    if (resolved.throughConstant)
      finding.definition = placeOf(visit, conversion, &finding.definitionLine);
    finding.call = callPosition;
    finding.callText = callText;
    finding.order = order++;
    finding.instantiation = visit.instantiation;
    finding.severity = rule.severity;
    finding.rule = std::move(rule.rule);
    finding.message = std::move(rule.message);
    finding.note = std::move(rule.note);
    visit.result->findings.push_back(std::move(finding));
    if (!rule.replacement || rule.length == 0 || rule.offset + rule.length > format.text.size())
      continue;
    // Rewritable only where the whole conversion is written plainly in one
    // literal token of the file.
    const long first = format.sourceOffsets[rule.offset];
    bool plain = first >= 0;
    for (std::size_t i = 1; plain && i < rule.length; ++i)
      plain = format.sourceOffsets[rule.offset + i] == first + static_cast<long>(i);
    if (!plain) continue;
    visit.result->edits.emplace_back(
        visit.result->findings.size() - 1,
        Edit{normalisedPath(format.file, visit.command->directory), static_cast<unsigned>(first),
             static_cast<unsigned>(rule.length), *rule.replacement});
  }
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
  const CXCursor formatArgument =
      clang_Cursor_getArgument(call, static_cast<unsigned>(formatIndex));
  const FormatArgument format = resolveFormatArgument(visit.unit, formatArgument);
  CallArguments arguments;
  if (format.readable &&
      (format.formats.empty() ||
       !describeArguments(call, static_cast<unsigned>(formatIndex + 1), arguments)))
    return;

  // The call's place: where its first token stands, or its outermost macro.
  CXFile file = nullptr;
  Position callPosition;
  clang_getExpansionLocation(clang_getRangeStart(extent), &file, &callPosition.line,
                             &callPosition.column, &callPosition.offset);
  callPosition.file = normalisedPath(takeString(clang_getFileName(file)), visit.command->directory);
  std::vector<std::string>& filesWithCalls = visit.result->filesWithCalls;
  if (filesWithCalls.empty() || filesWithCalls.back() != callPosition.file)
    filesWithCalls.push_back(callPosition.file);
  if (!format.readable) {
    // A template that forwards its caller's format: that caller's call is
    // the one to check, as for a function of printf's format attribute.
    if (format.parameter && !visit.instantiation.empty()) return;
    reportNonLiteral(visit, call, formatArgument,
                     static_cast<std::size_t>(argumentCount - formatIndex - 1), callPosition);
    return;
  }
  const CallSite site{call, formatArgument, static_cast<std::size_t>(formatIndex), callPosition};
  unsigned order = 0;
  for (const ResolvedFormat& literal : format.formats)
    checkLiteral(visit, site, literal, arguments, order);
}

CXChildVisitResult visitNode(CXCursor cursor, CXCursor parent, CXClientData data);

// Walks the body of the instantiation that a call names, once per unit, so
// that its calls are checked with the instantiation's types.
void walkInstantiation(const Visit& visit, CXCursor function);

CXChildVisitResult visitNode(CXCursor cursor, CXCursor parent, CXClientData data) {
  const Visit& visit = *static_cast<const Visit*>(data);
  // The standard library's and the system's declarations hold no calls of
  // ours: skipping them is most of the walk.
  if (clang_getCursorKind(parent) == CXCursor_TranslationUnit &&
      clang_Location_isInSystemHeader(clang_getCursorLocation(cursor)) != 0)
    return CXChildVisit_Continue;
  const CXCursorKind kind = clang_getCursorKind(cursor);
  if (kind == CXCursor_CallExpr) {
    const CXCursor function = clang_getCursorReferenced(cursor);
    if (isMessageMethod(function))
      checkCall(visit, cursor, function);
    else
      walkInstantiation(visit, function);
  } else if (kind == CXCursor_DeclRefExpr || kind == CXCursor_MemberRefExpr) {
    // A function named without a call (its address taken) is instantiated
    // all the same.
    walkInstantiation(visit, clang_getCursorReferenced(cursor));
  }
  return CXChildVisit_Recurse;
}

void walkInstantiation(const Visit& visit, CXCursor function) {
  const CXCursor definition = instantiatedDefinition(function);
  if (clang_Cursor_isNull(definition) != 0) return;
  std::string usr = takeString(clang_getCursorUSR(definition));
  if (usr.empty() || !visit.instantiations->insert(std::move(usr)).second) return;
  Visit inner = visit;
  inner.instantiation = instantiationName(definition);
  clang_visitChildren(definition, visitNode, &inner);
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

// Whether the main file that `unit` read still opens with the lines of
// `prefix` (it may have been edited since the prefix was read).
bool opensWith(CXTranslationUnit unit, const CompileCommand& command, const std::string& prefix) {
  CXFile file = clang_getFile(unit, command.file.c_str());
  std::size_t size = 0;
  const char* contents = file != nullptr ? clang_getFileContents(unit, file, &size) : nullptr;
  return contents != nullptr &&
         systemIncludePrefix(std::string_view(contents, size)).compare(0, prefix.size(), prefix) ==
             0;
}

// The unit parsed with its command, through the precompiled header of the
// system headers it opens with when there is one; parsed whole when the
// parse through it fails or does not read what the parse without it would.
CXErrorCode parsePastPrefix(CXIndex index, const CompileCommand& command,
                            PrecompiledPrefixes* prefixes, CXTranslationUnit& unit,
                            PrecompiledPrefix& used) {
  used = prefixes != nullptr ? prefixes->prefixFor(index, command) : PrecompiledPrefix{};
  if (used.path.empty()) return parse(index, command.arguments, unit);
  std::vector<std::string> arguments = command.arguments;
  arguments.insert(arguments.end(), {"-include-pch", used.path});
  CXErrorCode status = parse(index, arguments, unit);
  const bool parsed = status == CXError_Success && unit != nullptr && !hasParseErrors(unit);
  if (parsed && opensWith(unit, command, used.prefix)) return status;
  if (unit != nullptr) clang_disposeTranslationUnit(unit);
  unit = nullptr;
  status = parse(index, command.arguments, unit);
  // The unit parses without it: the header was the fault.
  if (!parsed && prefixes != nullptr && status == CXError_Success && unit != nullptr &&
      !hasParseErrors(unit))
    prefixes->discard(used);
  used = PrecompiledPrefix{};
  return status;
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

FileResult checkTranslationUnit(CXIndex index, const CompileCommand& command,
                                const std::string& driver, std::vector<FileRead>* filesRead,
                                PrecompiledPrefixes* prefixes) {
  FileResult result;
  std::vector<std::string> arguments = command.arguments;
  CXTranslationUnit unit = nullptr;
  PrecompiledPrefix prefix;
  CXErrorCode status = parsePastPrefix(index, command, prefixes, unit, prefix);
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
    result.failure =
        refusedCommandReport(command.file, static_cast<int>(status), driver, arguments);
    return result;
  }
  // A value the command's options lost (a front end's option read alone)
  // can make clang parse another input: then this file's calls are unread.
  const std::string parsed =
      normalisedPath(takeString(clang_getTranslationUnitSpelling(unit)), command.directory);
  if (parsed != command.file) {
    result.failure = "mmlib-format-check: " + command.file +
                     ": cannot be checked: its command has clang parse " + parsed + " instead\n";
  } else {
    // Code this clang cannot read all of (a newer library's C++, a GCC
    // builtin) still leaves a tree of what it could read: its calls are
    // checked, and the errors go with the result.
    result.parseErrors = parseErrorsOf(unit, command.directory);
    std::set<std::string> instantiations;
    Visit visit{unit, &command, &result, &instantiations, std::string()};
    clang_visitChildren(clang_getTranslationUnitCursor(unit), visitNode, &visit);
    if (filesRead != nullptr && !filesReadBy(unit, command.directory, *filesRead))
      filesRead->clear();
    if (filesRead != nullptr && !filesRead->empty()) addFilesRead(prefix.files, *filesRead);
  }
  clang_disposeTranslationUnit(unit);
  return result;
}

}  // namespace mmlib_format_check
