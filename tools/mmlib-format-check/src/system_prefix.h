// system_prefix.h: the #include <...> lines a source opens with, which a precompiled header may
// stand for. SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SYSTEM_PREFIX_H
#define MMLIB_FORMAT_CHECK_SYSTEM_PREFIX_H

#include <string>
#include <string_view>

namespace mmlib_format_check {

// The #include <...> directives that `source` opens with, before anything
// else but blank space and comments, one "#include <name>\n" each, in their
// order: the part of the source that a header of the same lines, parsed
// once and saved, reads exactly as the source does (each of those headers
// guards itself: included again, it adds nothing). It ends at the first
// other line: an #include "..." (the source's own headers, which may hold
// calls to check), a definition or a condition (which can change what a
// header means), code, a line continued with a backslash, a comment left
// open. Empty when the source opens with none.
std::string systemIncludePrefix(std::string_view source);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SYSTEM_PREFIX_H
