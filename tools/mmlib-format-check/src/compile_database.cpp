// compile_database.cpp: the definitions of what compile_database.h declares.
// SPDX-License-Identifier: MIT
#include "compile_database.h"

#include <clang-c/CXCompilationDatabase.h>

#include <filesystem>
#include <system_error>

#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

// A path made absolute against `base` and cleaned of "." and "..", so that
// a file named on the command line matches its database entry.
std::string normalPath(const std::string& path, const std::filesystem::path& base) {
  std::filesystem::path full(path);
  // Joining comes before cleaning, so that leading ".." parts have something to cancel:
  // "../src/a.cpp" against "/w/build" becomes "/w/src/a.cpp". The cleaning works on the text
  // alone: the file need not exist, and a symbolic link is not followed, so two routes to one file
  // stay different paths.
  if (full.is_relative()) full = base / full;
  return full.lexically_normal().string();
}

}  // namespace

bool loadCompileCommands(const std::string& buildDirectory, std::vector<CompileCommand>& commands,
                         std::string& error) {
  const std::filesystem::path database =
      std::filesystem::path(buildDirectory) / "compile_commands.json";
  std::error_code ignored;
  // The error_code overload keeps a failed lookup from throwing; it then counts as a missing file
  // and gets the message that tells how to create one.
  if (!std::filesystem::is_regular_file(database, ignored)) {
    error = "no compilation database: " + database.string() +
            " does not exist (configure the build with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)";
    return false;
  }
  CXCompilationDatabase_Error status = CXCompilationDatabase_NoError;
  CXCompilationDatabase db =
      clang_CompilationDatabase_fromDirectory(buildDirectory.c_str(), &status);
  if (status != CXCompilationDatabase_NoError || db == nullptr) {
    error = "cannot read the compilation database " + database.string();
    return false;
  }
  CXCompileCommands all = clang_CompilationDatabase_getAllCompileCommands(db);
  const unsigned count = clang_CompileCommands_getSize(all);
  for (unsigned i = 0; i < count; ++i) {
    CXCompileCommand command = clang_CompileCommands_getCommand(all, i);
    CompileCommand entry;
    entry.directory = takeString(clang_CompileCommand_getDirectory(command));
    // A relative file name in an entry is relative to that entry's own directory, not to ours, so
    // `entry.directory` must be filled first.
    entry.file = normalPath(takeString(clang_CompileCommand_getFilename(command)),
                            std::filesystem::path(entry.directory));
    const unsigned argumentCount = clang_CompileCommand_getNumArgs(command);
    for (unsigned a = 0; a < argumentCount; ++a)
      entry.arguments.push_back(takeString(clang_CompileCommand_getArg(command, a)));
    commands.push_back(std::move(entry));
  }
  // The command handles belong to `all`, so it is released only after the loop has copied their
  // strings into `commands`.
  clang_CompileCommands_dispose(all);
  clang_CompilationDatabase_dispose(db);
  return true;
}

// With names given, matches are appended to `selected`, and a failure leaves those of the earlier
// files in it; without names its contents are replaced.
bool selectCommands(const std::vector<CompileCommand>& all, const std::vector<std::string>& files,
                    std::vector<CompileCommand>& selected, std::string& error) {
  if (files.empty()) {
    selected = all;
    return true;
  }
  const std::filesystem::path here = std::filesystem::current_path();
  for (const std::string& file : files) {
    const std::string wanted = normalPath(file, here);
    bool known = false;
    // No stop at the first match: a file built twice with different options has two entries, and
    // both are selected.
    for (const CompileCommand& command : all) {
      if (command.file == wanted) {
        selected.push_back(command);
        known = true;
      }
    }
    if (!known) {
      error = "no compile command for " + file + " in the compilation database";
      return false;
    }
  }
  return true;
}

}  // namespace mmlib_format_check
