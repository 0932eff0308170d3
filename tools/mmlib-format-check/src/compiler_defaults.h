// compiler_defaults.h: the language standard a build's compiler uses when its command names none.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_COMPILER_DEFAULTS_H
#define MMLIB_FORMAT_CHECK_COMPILER_DEFAULTS_H

#include <string>
#include <vector>

namespace mmlib_format_check {

// Whether a compile command names its language standard (-std=..., --std ...).
bool namesStandard(const std::vector<std::string>& arguments);

// The -std= option that stands for `compiler`'s own default C++ standard
// ("-std=gnu++17" for g++ 12), read from what its preprocessor defines;
// empty when it cannot be run or says nothing known. A build whose commands
// name no standard compiles in its compiler's default, which need not be
// libclang's (clang 14 defaults to gnu++14, g++ 12 to gnu++17). The compiler
// is run directly, never through a shell, once per path for the process
// (thread-safe).
std::string defaultStandardOf(const std::string& compiler);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_COMPILER_DEFAULTS_H
