// translation_unit_checker.h: checks the message calls of one translation unit.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_TRANSLATION_UNIT_CHECKER_H
#define MMLIB_FORMAT_CHECK_TRANSLATION_UNIT_CHECKER_H

#include <clang-c/Index.h>

#include <string>

#include "compile_database.h"
#include "finding.h"

namespace mmlib_format_check {

// Parses `command`'s file with its command line, made fit for libclang
// (prepareCommands, clang_command.h), and checks every call of an MMDebug
// message method whose format is a literal. `index` belongs to the calling
// thread.
FileResult checkTranslationUnit(CXIndex index, const CompileCommand& command);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_TRANSLATION_UNIT_CHECKER_H
