// compiler_defaults.cpp: asks a build's compiler for its default language standard.
// SPDX-License-Identifier: MIT
#include "compiler_defaults.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

namespace mmlib_format_check {
namespace {

// What `compiler -x c++ -E -dM /dev/null` prints (its predefined macros), or
// empty when it cannot be run or fails.
std::string predefinedMacros(const std::string& compiler) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = compiler;
  std::string language = "-xc++";
  std::string preprocess = "-E";
  std::string macros = "-dM";
  std::string input = "/dev/null";
  char* argv[] = {program.data(), language.data(), preprocess.data(),
                  macros.data(),  input.data(),    nullptr};
  pid_t child = 0;
  // posix_spawnp: a bare name ("c++") is looked up on PATH, as the build did.
  const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  // A few hundred short lines, read a character at a time through stdio.
  std::string text;
  FILE* const stream = fdopen(out[0], "r");
  if (stream == nullptr) {
    close(out[0]);
  } else {
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream))
      text.push_back(static_cast<char>(c));
    static_cast<void>(std::fclose(stream));  // read to its end: nothing is lost
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  return text;
}

std::string standardFromMacros(const std::string& macros) {
  long cplusplus = 0;
  bool strict = false;
  std::istringstream lines(macros);
  std::string define;
  std::string name;
  std::string value;
  while (lines >> define >> name) {
    std::getline(lines, value);
    if (define != "#define") continue;
    if (name == "__cplusplus") cplusplus = std::strtol(value.c_str(), nullptr, 10);
    if (name == "__STRICT_ANSI__") strict = true;
  }
  const char* year = nullptr;
  if (cplusplus > 202002L)
    year = "2b";
  else if (cplusplus == 202002L)
    year = "20";
  else if (cplusplus == 201703L)
    year = "17";
  else if (cplusplus == 201402L)
    year = "14";
  else if (cplusplus == 201103L)
    year = "11";
  else if (cplusplus == 199711L)
    year = "98";
  if (year == nullptr) return {};
  return std::string("-std=") + (strict ? "c++" : "gnu++") + year;
}

}  // namespace

bool namesStandard(const std::vector<std::string>& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument.rfind("-std=", 0) == 0 || argument.rfind("--std=", 0) == 0 ||
           argument == "-std" || argument == "--std";
  });
}

std::string defaultStandardOf(const std::string& compiler) {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = known.find(compiler);
  if (found != known.end()) return found->second;
  std::string standard = standardFromMacros(predefinedMacros(compiler));
  known.emplace(compiler, standard);
  return standard;
}

}  // namespace mmlib_format_check
