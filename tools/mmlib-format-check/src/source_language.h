// source_language.h: the language a compile command compiles its file in, as the driver decides it.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SOURCE_LANGUAGE_H
#define MMLIB_FORMAT_CHECK_SOURCE_LANGUAGE_H

#include <string>

#include "compile_database.h"

namespace mmlib_format_check {

struct SourceLanguage {
  enum Kind { kC, kCxx, kNeither };
  Kind kind = kNeither;
  // What decided it, for a note: "-x assembler-with-cpp", "'.S' file".
  std::string reason;
};

// As GCC's and clang's drivers read a command: the last -x before the file
// (-x c++ x.c, CMake's LANGUAGE CXX), else the file's extension, where a C++
// driver (g++, clang++: libclang's database marks them --driver-mode=g++)
// reads .c and .h files as C++. Assembler (.s, .S), Objective-C, Fortran
// and the like are neither C nor C++.
SourceLanguage sourceLanguageOf(const CompileCommand& command);

// Whether `argument` of `command` names its file (relative to its directory
// or absolute).
bool namesCommandFile(const CompileCommand& command, const std::string& argument);

// Whether `argument` names a source file of a language the drivers compile
// (C, C++, assembler, Objective-C...), as opposed to an object or a library.
bool isSourceFileName(const std::string& argument);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SOURCE_LANGUAGE_H
