// parse_errors.h: clang's errors in a unit it parsed only in part, gathered and reported.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_PARSE_ERRORS_H
#define MMLIB_FORMAT_CHECK_PARSE_ERRORS_H

#include <clang-c/Index.h>

#include <string>
#include <vector>

#include "finding.h"

namespace mmlib_format_check {

// Whether clang met an error (or a fatal error) in `unit`.
bool hasParseErrors(CXTranslationUnit unit);

// The errors (and fatal errors) of `unit`, each placed in its file as the
// checker names files (normalisedPath against `directory`), in clang's order.
std::vector<ParseError> parseErrorsOf(CXTranslationUnit unit, const std::string& directory);

// What the run says of `file`, whose parse met `errors`: a warning that the
// calls clang could read were checked, or, when `asError`
// (--parse-errors=error), an error that the unit cannot be parsed; either way
// followed by clang's errors as clang prints them, one a line.
std::string parseErrorReport(const std::string& file, const std::vector<ParseError>& errors,
                             bool asError);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_PARSE_ERRORS_H
