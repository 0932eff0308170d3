// compile_database.cpp: the definitions of what compile_database.h declares.
// SPDX-License-Identifier: MIT
#include "compile_database.h"

#include <clang-c/CXCompilationDatabase.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "libclang_text.h"

namespace mmlib_format_check {
namespace {

// A path made absolute against `base` and cleaned of "." and "..", so that
// a file named on the command line matches its database entry.
std::string normalPath(const std::string& path, const std::filesystem::path& base) {
  std::filesystem::path full(path);
  if (full.is_relative()) full = base / full;
  return full.lexically_normal().string();
}

// The arguments of a response file as GCC reads them: separated by white
// space, with '...' and "..." quoting and a backslash escaping the next
// character.
std::vector<std::string> splitResponseFile(const std::string& text) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  char quote = '\0';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      current.push_back(text[++i]);
      inArgument = true;
    } else if (quote != '\0') {
      if (c == quote)
        quote = '\0';
      else
        current.push_back(c);
    } else if (c == '\'' || c == '"') {
      quote = c;
      inArgument = true;
    } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else {
      current.push_back(c);
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

// Replaces each @file by the arguments the file holds (relative to the
// directory the compiler ran in), as the compiler does, nested ones too; an
// @file that cannot be read stays as it is, as it does for the compiler.
void expandResponseFiles(std::vector<std::string>& arguments, const std::filesystem::path& base,
                         int depth = 0) {
  constexpr int kMostNested = 16;  // a file that names itself ends here
  std::vector<std::string> expanded;
  for (std::string& argument : arguments) {
    if (argument.size() < 2 || argument.front() != '@' || depth >= kMostNested) {
      expanded.push_back(std::move(argument));
      continue;
    }
    std::filesystem::path file(argument.substr(1));
    if (file.is_relative()) file = base / file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      expanded.push_back(std::move(argument));
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> inner = splitResponseFile(text.str());
    expandResponseFiles(inner, base, depth + 1);
    expanded.insert(expanded.end(), inner.begin(), inner.end());
  }
  arguments = std::move(expanded);
}

}  // namespace

bool loadCompileCommands(const std::string& buildDirectory, std::vector<CompileCommand>& commands,
                         std::string& error) {
  const std::filesystem::path database =
      std::filesystem::path(buildDirectory) / "compile_commands.json";
  std::error_code ignored;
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
    entry.file = normalPath(takeString(clang_CompileCommand_getFilename(command)),
                            std::filesystem::path(entry.directory));
    const unsigned argumentCount = clang_CompileCommand_getNumArgs(command);
    for (unsigned a = 0; a < argumentCount; ++a)
      entry.arguments.push_back(takeString(clang_CompileCommand_getArg(command, a)));
    expandResponseFiles(entry.arguments, std::filesystem::path(entry.directory));
    commands.push_back(std::move(entry));
  }
  clang_CompileCommands_dispose(all);
  clang_CompilationDatabase_dispose(db);
  return true;
}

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
