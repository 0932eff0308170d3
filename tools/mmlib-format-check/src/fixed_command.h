// fixed_command.h: the compile command given on the checker's own command line, as clang-tidy takes
// one. SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_FIXED_COMMAND_H
#define MMLIB_FORMAT_CHECK_FIXED_COMMAND_H

#include <string>
#include <vector>

#include "compile_database.h"

namespace mmlib_format_check {

// `<source>... -- <compiler> <arguments>`: the form in which a build runs a
// checker as part of each compile (CMake's <LANG>_CLANG_TIDY), with the
// compiler's whole command after "--" and the current directory as the one it
// runs in. Each source named before "--" gets that command (absolute and
// normalised, as a database entry names its file). False, with the reason in
// `error`, when no source or no command is named.
bool fixedCompileCommands(const std::vector<std::string>& sources,
                          const std::vector<std::string>& command,
                          std::vector<CompileCommand>& commands, std::string& error);

// Adds `before` right after the compiler of each command and `after` at its
// end, as clang-tidy's --extra-arg-before and --extra-arg do, but for
// --driver-mode, which tells clang-tidy how to read a g++ command and which
// the checker, asking the build's own compiler, does not need.
void addExtraArguments(std::vector<CompileCommand>& commands,
                       const std::vector<std::string>& before,
                       const std::vector<std::string>& after);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FIXED_COMMAND_H
