// cc1_record.cpp: the definitions of what cc1_record.h declares.
// SPDX-License-Identifier: MIT
#include "cc1_record.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>

#include "option_text.h"

namespace mmlib_format_check {
namespace {

// libclang's database puts --driver-mode=g++ after a clang++ program's name.
std::size_t cc1Position(const CompileCommand& command) {
  const std::vector<std::string>& arguments = command.arguments;
  // Looks at the first two arguments after the program: `clang -cc1` gives 1, `clang++
  // --driver-mode=g++ -cc1` gives 2. Position 0 is the program itself, so 0 is free to mean a
  // driver's record; a list without arguments gives it too.
  for (std::size_t i = 1; i < arguments.size() && i <= 2; ++i) {
    if (arguments[i] == "-cc1") return i;
    if (arguments[i].compare(0, 14, "--driver-mode=") != 0) break;
  }
  return 0;
}

// The front end's options that mean what the driver's of the same name do.
bool isDriverOptionWithValue(std::string_view option) {
  return isOneOf(option, {"-D", "-U", "-I", "-isystem", "-iquote", "-idirafter", "-include",
                          "-imacros", "-isysroot", "-x"});
}

// The front end's other options whose value is the next argument: dropped
// with it (targets and outputs the driver sets itself).
bool takesValue(std::string_view option) {
  // An option missing here would leave its value behind: after `-target-cpu x86-64`,
  // driverCommandOf would take `x86-64` for an input file, as it does not start with a dash.
  return isOneOf(option, {"-main-file-name",
                          "-mrelocation-model",
                          "-pic-level",
                          "-target-cpu",
                          "-tune-cpu",
                          "-target-feature",
                          "-target-abi",
                          "-resource-dir",
                          "-dependency-file",
                          "-MT",
                          "-MQ",
                          "-include-pch",
                          "-ferror-limit",
                          "-fmessage-length",
                          "-stack-protector",
                          "-stack-protector-buffer-size",
                          "-o",
                          "-mllvm",
                          "-fvisibility",
                          "-ftemplate-depth",
                          "-fconstexpr-depth",
                          "-mcode-model",
                          "-coverage-notes-file",
                          "-coverage-data-file",
                          "-dwarf-debug-flags",
                          "-split-dwarf-file",
                          "-split-dwarf-output",
                          "-mthread-model",
                          "-serialize-diagnostic-file",
                          "-header-include-file",
                          "-load",
                          "-plugin",
                          "-add-plugin",
                          "-fdiagnostics-format",
                          "-target-linker-version"});
}

// What the front end is told to produce: the check parses only.
bool isAction(std::string_view option) {
  // These take no value, so driverCommandOf drops the single argument. It asks last, just before
  // it would pass the option on through -Xclang.
  return isOneOf(
      option, {"-E", "-Eonly", "-P", "-S", "-emit-obj", "-emit-llvm", "-emit-llvm-bc", "-emit-pch",
               "-emit-module", "-fsyntax-only", "-sys-header-deps", "-MG", "-MP", "-dM", "-dD"});
}

CompileCommand driverCommandOf(const CompileCommand& record, std::size_t cc1) {
  const std::vector<std::string>& given = record.arguments;
  // Copies the whole record so that its other fields, such as the file, stay; the argument list
  // alone is rebuilt.
  CompileCommand command = record;
  // The loop starts after -cc1, so neither it nor a --driver-mode= before it reaches the new
  // command.
  command.arguments = {given.front()};
  std::vector<std::string> systemDirectories;
  for (std::size_t i = cc1 + 1; i < given.size(); ++i) {
    const std::string& option = given[i];
    // Guards each `++i` below: an option that stands last has no value to take and goes on to the
    // later branches, which read one argument.
    const bool hasValue = i + 1 < given.size();
    if (option == "-triple" && hasValue) {
      command.arguments.push_back("--target=" + given[++i]);
    } else if ((option == "-internal-isystem" || option == "-internal-externc-isystem") &&
               hasValue) {
      // Held back until the loop ends, so that these directories come after every -isystem the
      // record gives itself and are searched after them, in their recorded order.
      systemDirectories.push_back(given[++i]);
    } else if (isDriverOptionWithValue(option) && hasValue) {
      command.arguments.push_back(option);
      command.arguments.push_back(given[++i]);
    } else if (takesValue(option) && hasValue) {
      ++i;
    } else if (option.empty() || option.front() != '-' || option.compare(0, 5, "-std=") == 0 ||
               option.compare(0, 2, "-D") == 0 || option.compare(0, 2, "-U") == 0 ||
               option.compare(0, 2, "-I") == 0) {
      command.arguments.push_back(option);  // the input, or an option the driver reads alike
    } else if (!isAction(option)) {
      // -Xclang carries one argument, so it is repeated for each option: `-fno-rtti` becomes
      // `-Xclang -fno-rtti`.
      command.arguments.emplace_back("-Xclang");
      command.arguments.push_back(option);
    }
  }
  // The record already lists the system directories in full, and -nostdinc keeps the driver from
  // adding its own to them. A record that names none gets no -nostdinc, so the driver's defaults
  // still apply.
  if (!systemDirectories.empty()) {
    command.arguments.emplace_back("-nostdinc");
    for (const std::string& directory : systemDirectories) {
      command.arguments.emplace_back("-isystem");
      command.arguments.push_back(directory);
    }
  }
  return command;
}

}  // namespace

void readCc1Records(std::vector<CompileCommand>& commands, std::vector<std::string>& notes) {
  // Filled in a pass of its own, since a driver's record may come after the front end's record of
  // the same file. It holds copies of the names, so moving commands out below does not disturb it.
  std::set<std::string> withDriverRecord;
  for (const CompileCommand& command : commands)
    if (cc1Position(command) == 0) withDriverRecord.insert(command.file);
  std::vector<CompileCommand> read;
  read.reserve(commands.size());
  for (CompileCommand& command : commands) {
    const std::size_t cc1 = cc1Position(command);
    if (cc1 == 0) {
      read.push_back(std::move(command));
    } else if (withDriverRecord.count(command.file) != 0) {
      notes.push_back(
          "mmlib-format-check: note: left out a record of clang's front end (-cc1) "
          "for " +
          command.file + ": its driver's record is checked");
    } else {
      // Two front-end records of one file with no driver's record are both rewritten and kept.
      read.push_back(driverCommandOf(command, cc1));
    }
  }
  // What is kept stays in the database's order.
  commands = std::move(read);
}

}  // namespace mmlib_format_check
