// argument_type.h: a message call's variadic arguments, read from clang's types as the dialect's.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_ARGUMENT_TYPE_H
#define MMLIB_FORMAT_CHECK_ARGUMENT_TYPE_H

#include <MMLibFormatDialect.h>
#include <clang-c/Index.h>

#include <string>
#include <vector>

namespace mmlib_format_check {

// The arguments as the C library receives them, after the default
// promotions and the decay of arrays and functions; each Argument's typeName
// points into `names` (the type as the caller wrote it, in clang's
// spelling), so the two travel together.
struct CallArguments {
  std::vector<mmlib::format_internal::Argument> arguments;
  std::vector<std::string> names;
};

// Reads the arguments of `call` from its `first` (0-based) on into `out`;
// false when one of them has a type that depends on a template parameter
// (or that libclang does not expose), which no rule can check, nor match the
// arguments after it with their conversions.
bool describeArguments(CXCursor call, unsigned first, CallArguments& out);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_ARGUMENT_TYPE_H
