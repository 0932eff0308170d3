// format_argument.h: what a message call passes as its format, read as the compiler can read it.
// SPDX-License-Identifier: MIT
//
// As clang's -Wformat reads a format: a string literal, a constant that a
// literal initialises (a constexpr or const pointer to const char, a const
// char array), or a conditional whose both branches are such formats.
#ifndef MMLIB_FORMAT_CHECK_FORMAT_ARGUMENT_H
#define MMLIB_FORMAT_CHECK_FORMAT_ARGUMENT_H

#include <clang-c/Index.h>

#include <vector>

#include "format_literal.h"

namespace mmlib_format_check {

// One literal that the format argument may be at run time.
struct ResolvedFormat {
  FormatLiteral literal;
  // Whether the call names it through a constant: its findings then stand
  // at the call, and a note shows where the format is defined.
  bool throughConstant = false;
};

struct FormatArgument {
  // The literals that the format may be.
  std::vector<ResolvedFormat> formats;
  // Whether the compiler can read it: literals, or a null pointer (which
  // has no text to check, as for clang: the channel drops such a message),
  // or a conditional of them. False for a variable, a parameter, a call, an
  // element of a table...: a format known only at run time.
  bool readable = false;
  // Whether it is a parameter, which a template's instantiation forwards
  // from its own caller (with that caller's arguments).
  bool parameter = false;
};

FormatArgument resolveFormatArgument(CXTranslationUnit unit, CXCursor argument);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FORMAT_ARGUMENT_H
