// source_columns.h: a byte column of a source line as a reader counts it: in code points, on
// screen. SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SOURCE_COLUMNS_H
#define MMLIB_FORMAT_CHECK_SOURCE_COLUMNS_H

#include <string>

namespace mmlib_format_check {

// Findings name their column in bytes from 1, as clang does; a line that
// holds text other than ASCII (UTF-8) stands otherwise on screen and in
// SARIF, which these give.

// The column, from 1, of the code point at byte column `byteColumn` of
// `line`: SARIF's "unicodeCodePoints". A byte that is no UTF-8 counts as one.
unsigned codePointColumn(const std::string& line, unsigned byteColumn);

// The line under `line` whose '^' stands under byte column `byteColumn` on
// a terminal: as many columns before it as the text before that column
// takes on screen, as clang's caret counts them (a combining mark none, a
// wide character such as 漢 two), tabs kept as tabs, so that the caret
// stands under its character whatever the tab width.
std::string caretLine(const std::string& line, unsigned byteColumn);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SOURCE_COLUMNS_H
