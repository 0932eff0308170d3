// compile_database.h: the build's compile_commands.json, read through libclang.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_COMPILE_DATABASE_H
#define MMLIB_FORMAT_CHECK_COMPILE_DATABASE_H

#include <string>
#include <vector>

namespace mmlib_format_check {

// One entry: the source file (absolute), the directory the compiler ran in
// and its whole command line, the compiler first.
struct CompileCommand {
  std::string file;
  std::string directory;
  std::vector<std::string> arguments;
};

// Reads `buildDirectory`/compile_commands.json ("command" or "arguments"
// entries); libclang's reader expands response files (@file) as GCC reads
// them, so their options are judged as the others are. Returns false, with the
// reason in `error`, when there is none or it cannot be read.
bool loadCompileCommands(const std::string& buildDirectory, std::vector<CompileCommand>& commands,
                         std::string& error);

// The commands of `files` (as named on the command line, relative to the
// current directory or absolute), in that order; every command when `files`
// is empty, in the database's order. A file that the database does not know
// is named in `error`, and the result is false.
bool selectCommands(const std::vector<CompileCommand>& all, const std::vector<std::string>& files,
                    std::vector<CompileCommand>& selected, std::string& error);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_COMPILE_DATABASE_H
