// fixed_command.cpp: the definitions of what fixed_command.h declares.
// SPDX-License-Identifier: MIT
#include "fixed_command.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "source_path.h"

namespace mmlib_format_check {
namespace {

// Builds compile commands from the checker's own command line and inserts extra options into
// commands already prepared. fixedCompileCommands appends one entry per source, each with its own
// copy of the arguments, and addExtraArguments then edits such copies in place. Both lists of
// extras first pass through withoutDriverMode, which relies on the 14 here being the length of the
// prefix; a shorter argument simply compares unequal.
bool isDriverMode(std::string_view argument) { return argument.substr(0, 14) == "--driver-mode="; }

std::vector<std::string> withoutDriverMode(const std::vector<std::string>& extra) {
  std::vector<std::string> kept;
  std::copy_if(extra.begin(), extra.end(), std::back_inserter(kept),
               [](const std::string& argument) { return !isDriverMode(argument); });
  return kept;
}

}  // namespace

bool fixedCompileCommands(const std::vector<std::string>& sources,
                          const std::vector<std::string>& command,
                          std::vector<CompileCommand>& commands, std::string& error) {
  // Both checks come before anything is appended, so a false return leaves `commands` as it was.
  if (command.empty()) {
    error = "no compile command after '--': give the compiler and its arguments";
    return false;
  }
  if (sources.empty()) {
    error = "no source file before '--': name the file that the command compiles";
    return false;
  }
  const std::string here = std::filesystem::current_path().string();
  std::transform(sources.begin(), sources.end(), std::back_inserter(commands),
                 [&](const std::string& source) {
                   return CompileCommand{normalisedPath(source, here), here, command};
                 });
  return true;
}

void addExtraArguments(std::vector<CompileCommand>& commands,
                       const std::vector<std::string>& before,
                       const std::vector<std::string>& after) {
  const std::vector<std::string> keptBefore = withoutDriverMode(before);
  const std::vector<std::string> keptAfter = withoutDriverMode(after);
  for (CompileCommand& command : commands) {
    std::vector<std::string>& arguments = command.arguments;
    // With no compiler at the front, begin() + 1 below would be past the end.
    if (arguments.empty()) continue;
    // With "-DA" before and "-w" after, "g++ -c a.cpp" becomes "g++ -DA -c a.cpp -w".
    arguments.insert(arguments.begin() + 1, keptBefore.begin(), keptBefore.end());
    arguments.insert(arguments.end(), keptAfter.begin(), keptAfter.end());
  }
}

}  // namespace mmlib_format_check
