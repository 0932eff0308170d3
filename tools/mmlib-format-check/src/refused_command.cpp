// refused_command.cpp: the definitions of what refused_command.h declares.
// SPDX-License-Identifier: MIT
#include "refused_command.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "process.h"

namespace mmlib_format_check {
namespace {

// The lines of `text` that are errors ("error: ...", "fatal error: ...").
std::string errorLines(const std::string& text) {
  std::string errors;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    const std::string_view line(text.data() + begin, end - begin);
    if (line.find("error: ") != std::string_view::npos) {
      errors.append(line);
      errors += '\n';
    }
    begin = end + 1;
  }
  return errors;
}

// The driver's command for the same parse: the build's compiler replaced by
// the driver, in g++'s mode where the compiler was a C++ one (libclang reads
// the mode from the compiler's name, the driver from its own).
std::vector<std::string> driverCommand(const std::string& driver,
                                       const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {driver};
  const std::string& compiler = arguments.front();
  const std::string name = compiler.substr(compiler.find_last_of('/') + 1);
  if (name.find("++") != std::string::npos) command.emplace_back("--driver-mode=g++");
  command.insert(command.end(), arguments.begin() + 1, arguments.end());
  return command;
}

}  // namespace

std::string refusedCommandReport(const std::string& file, int status, const std::string& driver,
                                 const std::vector<std::string>& arguments) {
  std::string text = "mmlib-format-check: " + file +
                     ": cannot be parsed: libclang could not run its compile command (error " +
                     std::to_string(status) + ")";
  if (driver.empty() || access(driver.c_str(), X_OK) != 0 || arguments.empty())
    return text + "; clang's driver of the same version, run with -fsyntax-only and the unit's "
                  "command, shows clang's errors (MMLIB_FORMAT_CHECK_CLANG names one)\n";
  const ProcessOutput ran = runProgram(driverCommand(driver, arguments));
  const std::string errors = errorLines(ran.err);
  if (errors.empty())
    return text + "; " + driver + " -fsyntax-only finds no error in the same command\n";
  return text + "; " + driver + " -fsyntax-only says:\n" + errors;
}

}  // namespace mmlib_format_check
