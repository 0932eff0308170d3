// clang_command.cpp: the definitions of what clang_command.h declares.
// SPDX-License-Identifier: MIT
#include "clang_command.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "clang_options.h"
#include "compiler_defaults.h"

namespace mmlib_format_check {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

// Options whose value is the next argument, as both g++ and clang read them.
bool takesSeparateValue(std::string_view option) {
  return isOneOf(option, {"-o",           "-x",
                          "-I",           "-D",
                          "-U",           "-A",
                          "-include",     "-imacros",
                          "-isystem",     "-iquote",
                          "-idirafter",   "-iprefix",
                          "-iwithprefix", "-iwithprefixbefore",
                          "-isysroot",    "-imultilib",
                          "-MF",          "-MT",
                          "-MQ",          "-Xlinker",
                          "-Xassembler",  "-Xpreprocessor",
                          "-Xclang",      "-target",
                          "--param",      "-aux-info",
                          "-dumpbase",    "-dumpbase-ext",
                          "-dumpdir",     "-L",
                          "-l",           "-u",
                          "-T",           "-z",
                          "-e",           "--sysroot",
                          "-arch"});
}

// The build's outputs: a check writes neither objects nor dependency files.
bool isOutput(const OptionUnit& unit) {
  const std::string& option = unit.front();
  return isOneOf(option, {"-o", "-MF", "-MT", "-MQ", "-MD", "-MMD", "-M", "-MM", "-MG", "-MP"}) ||
         startsWith(option, "-Wp,-MD,") || startsWith(option, "-Wp,-MMD,");
}

// What the code means, which clang reads as g++ does: kept as it is, never
// asked about. Warnings too: clang only warns of one it does not know, and
// the check turns warnings off. A C++ standard is replaced by the one the
// compiler says it means (clangArguments), a C unit's is kept.
bool isKeptAsItIs(const OptionUnit& unit) {
  static constexpr std::string_view kPrefixes[] = {
      "-D",       "-U",        "-I",        "-isystem", "-iquote", "-idirafter", "-include",
      "-imacros", "-isysroot", "--sysroot", "-W",       "-x",      "-std=",      "--std="};
  const std::string& option = unit.front();
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&](std::string_view prefix) { return startsWith(option, prefix); });
}

// What CMake's own build types and position-independent code put on every
// command, which every clang accepts: not worth a run of the driver, which
// a build's check of one source would otherwise make for them alone.
bool isAcceptedByEveryClang(const OptionUnit& unit) {
  return unit.size() == 1 &&
         isOneOf(unit.front(), {"-c", "-O0", "-O1", "-O2", "-O3", "-Os", "-Oz", "-g", "-fPIC",
                                "-fpic", "-fPIE", "-fpie", "-pthread", "-pipe"});
}

bool isStandard(std::string_view option) {
  return startsWith(option, "-std=") || startsWith(option, "--std=");
}

// -std=c++17, -std=gnu++98..., as opposed to a C unit's -std=c99.
bool isCxxStandard(std::string_view option) {
  if (!isStandard(option)) return false;
  const std::string_view value = option.substr(option.find('=') + 1);
  return startsWith(value, "c++") || startsWith(value, "gnu++");
}

bool isCSource(const CompileCommand& command) {
  const std::string_view file = command.file;
  return file.size() > 2 && file.substr(file.size() - 2) == ".c";
}

// A command, read as the driver reads it: its compiler, then its options
// one unit each, and its inputs (kept as they are).
struct ReadCommand {
  CompilerFacts facts;
  std::string target;        // clang's --target to parse for: the compiler's, or the command's
  bool namesTarget = false;  // the command says --target itself (a clang build)
  std::vector<OptionUnit> units;
};

ReadCommand readCommand(const CompileCommand& command) {
  ReadCommand read;
  const std::vector<std::string>& given = command.arguments;
  read.facts = compilerFacts(given.front(), optionsThatSelect(given));
  read.target = read.facts.target;
  for (std::size_t i = 1; i < given.size(); ++i) {
    OptionUnit unit = {given[i]};
    if (startsWith(given[i], "-") && takesSeparateValue(given[i]) && i + 1 < given.size())
      unit.push_back(given[++i]);
    if (startsWith(unit.front(), "--target=")) {
      read.namesTarget = true;
      read.target = unit.front().substr(9);
    } else if (unit.front() == "-target" && unit.size() == 2) {
      read.namesTarget = true;
      read.target = unit.back();
    }
    read.units.push_back(std::move(unit));
  }
  return read;
}

bool isQueried(const OptionUnit& unit) {
  return startsWith(unit.front(), "-") && unit.front() != "-" && !isOutput(unit) &&
         !isKeptAsItIs(unit) && !isAcceptedByEveryClang(unit);
}

std::vector<std::string> clangArguments(const CompileCommand& command, const ReadCommand& read,
                                        const std::set<OptionUnit>& refused,
                                        const ClangSetup& setup) {
  const std::vector<std::string>& given = command.arguments;
  std::vector<std::string> arguments = {given.front(), "-working-directory", command.directory};
  if (!read.namesTarget && !read.target.empty()) arguments.push_back("--target=" + read.target);
  // The standard the build's compiler uses for this command, which
  // libclang's default need not be (g++ 12: gnu++17, clang 14: gnu++14).
  const bool ownStandard = !isCSource(command) && !read.facts.standard.empty();
  if (ownStandard) arguments.push_back(read.facts.standard);
  for (const OptionUnit& unit : read.units) {
    if (isOutput(unit) || refused.count(unit) != 0) continue;
    if (ownStandard && isCxxStandard(unit.front())) continue;
    arguments.insert(arguments.end(), unit.begin(), unit.end());
  }
  // GCC's system headers, in its order, with clang's built-in headers
  // (stddef.h, the intrinsics...) where GCC's own stand: GCC's use GCC's
  // built-in functions.
  if (read.facts.gcc && !read.facts.systemIncludes.empty()) {
    arguments.emplace_back("-nostdinc");
    bool builtinsPlaced = false;
    for (const std::string& directory : read.facts.systemIncludes) {
      if (isGccBuiltinDirectory(directory) && !setup.resourceDirectory.empty()) {
        if (builtinsPlaced) continue;
        builtinsPlaced = true;
        arguments.emplace_back("-isystem");
        arguments.push_back(setup.resourceDirectory + "/include");
        continue;
      }
      arguments.emplace_back("-isystem");
      arguments.push_back(directory);
    }
  }
  if (!setup.resourceDirectory.empty()) {
    arguments.emplace_back("-resource-dir");
    arguments.push_back(setup.resourceDirectory);
  }
  static constexpr const char* kChecking[] = {
      "-fsyntax-only", "-w", "-Wno-non-pod-varargs",
      // The gate's own compile-time check (C++20) stops a unit at its first
      // wrong call; off, every gated and direct call is parsed and reported.
      "-DMMLIB_LOG_NO_FORMAT_CHECK"};
  arguments.insert(arguments.end(), std::begin(kChecking), std::end(kChecking));
  return arguments;
}

std::string spelled(const OptionUnit& unit) {
  std::string text;
  for (const std::string& part : unit) text += (text.empty() ? "" : " ") + part;
  return text;
}

}  // namespace

void prepareCommands(std::vector<CompileCommand>& commands, const ClangSetup& setup,
                     std::vector<std::string>& notes) {
  std::vector<ReadCommand> read;
  std::map<std::string, std::set<OptionUnit>> askedByTarget;
  for (const CompileCommand& command : commands) {
    read.push_back(command.arguments.empty() ? ReadCommand{} : readCommand(command));
    std::set<OptionUnit>& asked = askedByTarget[read.back().target];
    for (const OptionUnit& unit : read.back().units) {
      if (isQueried(unit)) asked.insert(unit);
    }
  }
  const bool canAsk = !setup.driver.empty() && access(setup.driver.c_str(), X_OK) == 0;
  if (!canAsk)
    notes.push_back("mmlib-format-check: note: clang's driver '" + setup.driver +
                    "' cannot be run: every option of the commands is kept");
  // One question per target: the database's options are few, its units many.
  std::map<std::string, std::set<OptionUnit>> refusedByTarget;
  std::set<OptionUnit> named;
  for (const auto& [target, asked] : askedByTarget) {
    if (!canAsk) break;
    std::set<OptionUnit>& refused = refusedByTarget[target];
    refused = refusedOptions(setup.driver, target, {asked.begin(), asked.end()});
    for (const OptionUnit& unit : refused) {
      if (named.insert(unit).second)
        notes.push_back("mmlib-format-check: note: dropped '" + spelled(unit) +
                        "', which clang refuses" +
                        (target.empty() ? std::string() : " for " + target));
    }
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].arguments.empty()) continue;
    commands[i].arguments =
        clangArguments(commands[i], read[i], refusedByTarget[read[i].target], setup);
  }
}

}  // namespace mmlib_format_check
