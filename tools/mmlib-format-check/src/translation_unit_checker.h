// translation_unit_checker.h: checks the message calls of one translation unit.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_TRANSLATION_UNIT_CHECKER_H
#define MMLIB_FORMAT_CHECK_TRANSLATION_UNIT_CHECKER_H

#include <clang-c/Index.h>

#include <string>
#include <vector>

#include "compile_database.h"
#include "files_read.h"
#include "finding.h"
#include "precompiled_prefix.h"

namespace mmlib_format_check {

// Parses `command`'s file with its command line, made fit for libclang
// (prepareCommands, clang_command.h), and checks every call of an MMDebug
// message method whose format is a literal, in a unit clang parses only in
// part too (its errors then in the result's parseErrors). `index` belongs to
// the calling thread. `driver` is clang's driver of libclang's version (empty
// when there is none), run for clang's own errors when libclang refuses the
// command whole. When `filesRead` is given, it gets every file the parse read
// (filesReadBy), for the result cache; it stays empty when they are not known.
// With `prefixes`, the system headers the file opens with are read from
// their precompiled header (precompiled_prefix.h) when one can be had; the
// result is the same.
FileResult checkTranslationUnit(CXIndex index, const CompileCommand& command,
                                const std::string& driver,
                                std::vector<FileRead>* filesRead = nullptr,
                                PrecompiledPrefixes* prefixes = nullptr);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_TRANSLATION_UNIT_CHECKER_H
