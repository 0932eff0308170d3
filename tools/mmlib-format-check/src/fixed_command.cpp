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

bool isDriverMode(std::string_view argument) { return argument.substr(0, 14) == "--driver-mode="; }

void appendExtra(const std::vector<std::string>& extra, std::vector<std::string>& arguments) {
  std::copy_if(extra.begin(), extra.end(), std::back_inserter(arguments),
               [](const std::string& argument) { return !isDriverMode(argument); });
}

}  // namespace

bool fixedCompileCommands(const std::vector<std::string>& sources,
                          const std::vector<std::string>& command,
                          const std::vector<std::string>& extraBefore,
                          const std::vector<std::string>& extra,
                          std::vector<CompileCommand>& commands, std::string& error) {
  if (command.empty()) {
    error = "no compile command after '--': give the compiler and its arguments";
    return false;
  }
  if (sources.empty()) {
    error = "no source file before '--': name the file that the command compiles";
    return false;
  }
  std::vector<std::string> arguments = {command.front()};
  appendExtra(extraBefore, arguments);
  arguments.insert(arguments.end(), command.begin() + 1, command.end());
  appendExtra(extra, arguments);
  const std::string here = std::filesystem::current_path().string();
  std::transform(sources.begin(), sources.end(), std::back_inserter(commands),
                 [&](const std::string& source) {
                   return CompileCommand{normalisedPath(source, here), here, arguments};
                 });
  return true;
}

}  // namespace mmlib_format_check
