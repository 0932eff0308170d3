// clang_command.cpp: the definitions of what clang_command.h declares.
// SPDX-License-Identifier: MIT
#include "clang_command.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include "cc1_record.h"
#include "clang_options.h"
#include "compiler_defaults.h"
#include "compiler_trust.h"
#include "option_text.h"
#include "source_language.h"

namespace mmlib_format_check {
namespace {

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
                          "-arch",        "-include-pch"});
}

// clang's front end's own option and its value, as the driver passes them
// through: {"-Xclang", "-include-pch", "-Xclang", "<file>"}.
bool isFrontEndPair(const OptionUnit& unit) { return unit.size() == 4 && unit[0] == "-Xclang"; }

// A precompiled header read in place of its header: the check reads the
// header itself (CMake's -Xclang -include -Xclang <header> beside it), as
// a PCH that another compiler, version or command wrote is refused.
bool readsPrecompiledHeader(const OptionUnit& unit) {
  return unit.front() == "-include-pch" || (isFrontEndPair(unit) && unit[1] == "-include-pch");
}

// A plugin the command loads into the compiler (-fplugin=<file>, the front
// end's -load <file>): code that a database names, which the check runs
// neither in the driver it asks nor in its parse.
bool loadsPlugin(const OptionUnit& unit) {
  if (startsWith(unit.front(), "-fplugin") || startsWith(unit.front(), "-fpass-plugin="))
    return true;
  return unit.size() > 1 && unit.front() == "-Xclang" &&
         (isOneOf(unit[1], {"-load", "-plugin", "-add-plugin"}) ||
          startsWith(unit[1], "-plugin-arg-"));
}

// Another source file of a command that compiles several at once (Bear's
// record of `g++ a.cpp b.cpp -o prog`, one entry per file): each entry's
// parse reads its own file alone, as libclang parses one.
bool isOtherSource(const CompileCommand& command, const OptionUnit& unit) {
  return unit.size() == 1 && !startsWith(unit.front(), "-") && isSourceFileName(unit.front()) &&
         !namesCommandFile(command, unit.front());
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
  // -Xclang -include -Xclang <header>: the front end's own spelling of one.
  const std::string& option = isFrontEndPair(unit) ? unit[1] : unit.front();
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

// Whether `header` of an -include has a precompiled header beside it
// (header.gch, header.pch, as GCC and clang write them), which clang's
// driver would read in its place.
bool hasPrecompiledSibling(const CompileCommand& command, const std::string& header) {
  std::filesystem::path path(header);
  if (path.is_relative()) path = std::filesystem::path(command.directory) / path;
  std::error_code ignored;
  return std::filesystem::exists(path.string() + ".gch", ignored) ||
         std::filesystem::exists(path.string() + ".pch", ignored);
}

// A command, read as the driver reads it: its compiler, then its options
// one unit each, and its inputs (kept as they are).
struct ReadCommand {
  SourceLanguage language;
  CompilerFacts facts;
  std::string target;        // clang's --target to parse for: the compiler's, or the command's
  bool namesTarget = false;  // the command says --target itself (a clang build)
  // An -include names a header with a precompiled one beside it: every
  // -include goes to the front end itself, in its order, so that the header
  // is read rather than the precompiled file.
  bool includesPastPrecompiled = false;
  std::vector<OptionUnit> units;
  bool compilerRun = false;  // the compiler was trusted, and asked
};

ReadCommand readCommand(const CompileCommand& command, const CompilerTrust& trust,
                        const std::string& cacheDirectory) {
  ReadCommand read;
  const std::vector<std::string>& given = command.arguments;
  read.language = sourceLanguageOf(command);
  const std::string program = trust.programToRun(given.front(), command.directory);
  read.compilerRun = !program.empty();
  if (read.compilerRun)
    read.facts = compilerFacts(program, optionsThatSelect(given),
                               read.language.kind == SourceLanguage::kCxx, cacheDirectory);
  read.target = read.facts.target;
  for (std::size_t i = 1; i < given.size(); ++i) {
    OptionUnit unit = {given[i]};
    if (startsWith(given[i], "-") && takesSeparateValue(given[i]) && i + 1 < given.size())
      unit.push_back(given[++i]);
    // -Xclang <option> -Xclang <value>: one option of the front end with its
    // value, kept or dropped together (a value alone would be an input).
    if (unit.size() == 2 && unit[0] == "-Xclang" && startsWith(unit[1], "-") &&
        i + 2 < given.size() && given[i + 1] == "-Xclang" && !startsWith(given[i + 2], "-")) {
      unit.push_back(given[++i]);
      unit.push_back(given[++i]);
    }
    // -include<header>, joined as the drivers also take it: read as the
    // two words, so that a precompiled header beside it is passed by too.
    if (unit.size() == 1 && startsWith(unit[0], "-include") && unit[0].size() > 8 &&
        !startsWith(unit[0], "-include-pch"))
      unit = {"-include", unit[0].substr(8)};
    if (unit.size() == 2 && unit[0] == "-include" && hasPrecompiledSibling(command, unit[1]))
      read.includesPastPrecompiled = true;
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
         !readsPrecompiledHeader(unit) && !loadsPlugin(unit) && !isKeptAsItIs(unit) &&
         !isAcceptedByEveryClang(unit);
}

// GCC's system headers, in its order, with clang's built-in headers
// (stddef.h, the intrinsics...) where GCC's own stand: GCC's use GCC's
// built-in functions.
void appendGccSystemHeaders(const CompilerFacts& facts, const ClangSetup& setup,
                            std::vector<std::string>& arguments) {
  arguments.emplace_back("-nostdinc");
  bool builtinsPlaced = false;
  for (const std::string& directory : facts.systemIncludes) {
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

std::vector<std::string> clangArguments(const CompileCommand& command, const ReadCommand& read,
                                        const std::set<OptionUnit>& refused,
                                        const ClangSetup& setup) {
  const std::vector<std::string>& given = command.arguments;
  std::vector<std::string> arguments = {given.front(), "-working-directory", command.directory};
  if (!read.namesTarget && !read.target.empty()) arguments.push_back("--target=" + read.target);
  // The standard the build's compiler uses for this command's language,
  // which libclang's default need not be (g++ 12: gnu++17, clang 14: gnu++14).
  const bool ownStandard = !read.facts.standard.empty();
  if (ownStandard) arguments.push_back(read.facts.standard);
  for (const OptionUnit& unit : read.units) {
    if (isOutput(unit) || readsPrecompiledHeader(unit) || loadsPlugin(unit) ||
        isOtherSource(command, unit) || refused.count(unit) != 0)
      continue;
    if (ownStandard && isStandard(unit.front())) continue;
    if (read.includesPastPrecompiled && unit.size() == 2 && unit[0] == "-include") {
      arguments.insert(arguments.end(), {"-Xclang", "-include", "-Xclang", unit[1]});
      continue;
    }
    arguments.insert(arguments.end(), unit.begin(), unit.end());
  }
  if (read.facts.gcc && !read.facts.systemIncludes.empty())
    appendGccSystemHeaders(read.facts, setup, arguments);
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

// Assembler, Objective-C and the like hold no call of ours: their commands
// are left out, each named.
void leaveOutOtherLanguages(std::vector<CompileCommand>& commands,
                            std::vector<std::string>& notes) {
  const auto other = [&](const CompileCommand& command) {
    const SourceLanguage language = sourceLanguageOf(command);
    if (language.kind != SourceLanguage::kNeither) return false;
    notes.push_back("mmlib-format-check: note: left out " + command.file + ": neither C nor C++ (" +
                    language.reason + ")");
    return true;
  };
  commands.erase(std::remove_if(commands.begin(), commands.end(), other), commands.end());
}

// Each command read, its compiler asked when it may be run; each compiler
// that may not is named once.
std::vector<ReadCommand> readCommands(const std::vector<CompileCommand>& commands,
                                      const ClangSetup& setup, std::vector<std::string>& notes) {
  const CompilerTrust trust(setup.queryDrivers);
  std::set<std::string> notRun;
  std::vector<ReadCommand> read;
  read.reserve(commands.size());
  for (const CompileCommand& command : commands) {
    read.push_back(command.arguments.empty() ? ReadCommand{} : readCommand(command, trust, setup.cacheDirectory));
    if (!command.arguments.empty() && !read.back().compilerRun &&
        notRun.insert(command.arguments.front()).second)
      notes.push_back("mmlib-format-check: note: did not run '" + command.arguments.front() +
                      "': it is not in /usr/bin, /usr/local/bin or /bin, nor named by "
                      "--query-driver; its units are parsed with their own options and "
                      "clang's defaults");
    for (const OptionUnit& unit : read.back().units) {
      if (loadsPlugin(unit) && notRun.insert(spelled(unit)).second)
        notes.push_back("mmlib-format-check: note: dropped '" + spelled(unit) +
                        "': the check loads no plugin");
    }
  }
  return read;
}

}  // namespace

void prepareCommands(std::vector<CompileCommand>& commands, const ClangSetup& setup,
                     std::vector<std::string>& notes) {
  readCc1Records(commands, notes);
  leaveOutOtherLanguages(commands, notes);
  const std::vector<ReadCommand> read = readCommands(commands, setup, notes);
  std::map<std::string, std::set<OptionUnit>> askedByTarget;
  for (const ReadCommand& one : read) {
    std::set<OptionUnit>& asked = askedByTarget[one.target];
    for (const OptionUnit& unit : one.units) {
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
