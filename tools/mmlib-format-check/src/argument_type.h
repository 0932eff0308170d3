// argument_type.h: the checker's view of one argument of a message call, read from clang's types.
// SPDX-License-Identifier: MIT
//
// What the dialect's rules need to know of it, nothing of clang.
#ifndef MMLIB_FORMAT_CHECK_ARGUMENT_TYPE_H
#define MMLIB_FORMAT_CHECK_ARGUMENT_TYPE_H

#include <clang-c/Index.h>

#include <string>

namespace mmlib_format_check {

enum class ArgumentKind {
  kInteger,          // an integer type, bool and char included, or an enum
  kFloating,         // float, double, long double
  kCharPointer,      // a pointer to (signed, unsigned, plain; const or not) char
  kWideCharPointer,  // a pointer to wchar_t
  kObjectPointer,
  kFunctionPointer,
  kNullPointer,  // nullptr
  kClass,        // a class, struct or union, passed by value
  kOther,        // anything else the C library cannot read (a member pointer...)
  kUnknown,      // dependent on a template parameter: not checked
};

// What a class argument is, where the checker knows what to pass instead.
enum class ClassRole { kOther, kString, kSmartPointer };

struct ArgumentType {
  ArgumentKind kind = ArgumentKind::kUnknown;
  // The type as the caller wrote it, in clang's spelling ("short", "int64_t").
  std::string spelling;
  // Integers and floating types: the size in bytes after the default
  // promotions (char, short, bool and unscoped enums become int, float
  // double), and whether it was promoted.
  unsigned promotedSize = 0;
  bool promoted = false;
  bool isSigned = false;
  // For kInteger: true for a char type as written (a `char` passed to %s is
  // a common slip); for kFloating: the size of long double when it is one.
  bool isCharacter = false;
  bool isLongDouble = false;
  bool isScopedEnum = false;
  // For kClass: a std::string (pass .c_str()), a standard smart pointer
  // (pass .get()) or another class.
  ClassRole classRole = ClassRole::kOther;
};

// Reads the type of `argument`, a variadic argument of a call, looking
// through the implicit conversions clang adds (promotions, decay) to the
// type the caller wrote.
ArgumentType describeArgument(CXCursor argument);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_ARGUMENT_TYPE_H
