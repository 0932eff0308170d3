// parse_errors.cpp: the definitions of what parse_errors.h declares.
// SPDX-License-Identifier: MIT
#include "parse_errors.h"

#include "libclang_text.h"
#include "source_path.h"

namespace mmlib_format_check {

bool hasParseErrors(CXTranslationUnit unit) {
  bool errors = false;
  for (unsigned i = 0, count = clang_getNumDiagnostics(unit); i < count && !errors; ++i) {
    CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
    errors = clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error;
    clang_disposeDiagnostic(diagnostic);
  }
  return errors;
}

std::vector<ParseError> parseErrorsOf(CXTranslationUnit unit, const std::string& directory) {
  std::vector<ParseError> errors;
  const unsigned count = clang_getNumDiagnostics(unit);
  for (unsigned i = 0; i < count; ++i) {
    CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
    if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
      ParseError error;
      CXFile file = nullptr;
      clang_getFileLocation(clang_getDiagnosticLocation(diagnostic), &file, &error.line,
                            &error.column, nullptr);
      if (file != nullptr)
        error.file = normalisedPath(takeString(clang_getFileName(file)), directory);
      // The place is the checker's own spelling of it; the rest is clang's
      // ("error: ...", with the option that names a warning made an error).
      const unsigned withoutPlace = clang_defaultDiagnosticDisplayOptions() &
                                    ~static_cast<unsigned>(CXDiagnostic_DisplaySourceLocation);
      error.text = takeString(clang_formatDiagnostic(diagnostic, withoutPlace));
      errors.push_back(std::move(error));
    }
    clang_disposeDiagnostic(diagnostic);
  }
  return errors;
}

std::string parseErrorReport(const std::string& file, const std::vector<ParseError>& errors,
                             bool asError) {
  std::string text =
      asError
          ? "mmlib-format-check: error: " + file + ": cannot be parsed (--parse-errors=error):\n"
          : "mmlib-format-check: warning: " + file +
                ": clang cannot parse all of it; the calls it could read were checked:\n";
  for (const ParseError& error : errors) {
    if (!error.file.empty())
      text +=
          error.file + ':' + std::to_string(error.line) + ':' + std::to_string(error.column) + ": ";
    text += error.text + '\n';
  }
  return text;
}

}  // namespace mmlib_format_check
