// cache_key.cpp: the definitions of what cache_key.h declares.
// SPDX-License-Identifier: MIT
#include "cache_key.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "build_directory_paths.h"
#include "option_text.h"

namespace mmlib_format_check {
namespace {

// Options with a separate value that name an output only (-MJ: clang's
// compilation database entry).
bool isOutputWithValue(std::string_view option) {
  return isOneOf(option, {"-dumpbase", "-dumpbase-ext", "-dumpdir", "-aux-info", "-MJ"});
}

// Options that name where debug information, profiles or coverage go, or
// how their paths are spelled: nothing a syntax-only parse reads.
bool isOutputOnly(std::string_view option) {
  static constexpr std::string_view kPrefixes[] = {"-MJ",
                                                   "-fdebug-prefix-map=",
                                                   "-fdebug-compilation-dir",
                                                   "-fcoverage-compilation-dir",
                                                   "-fprofile-dir=",
                                                   "-fprofile-generate=",
                                                   "-fprofile-instr-generate=",
                                                   "-fprofile-note=",
                                                   "-fprofile-update="};
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [&](std::string_view prefix) { return startsWith(option, prefix); });
}

// Separate values that are never paths: a language, a definition, a target.
bool takesWordValue(std::string_view option) {
  return isOneOf(option, {"-x", "-D", "-U", "-A", "-target", "--param", "-arch"});
}

bool isRelativePath(std::string_view path) {
  // "=dir" is under the sysroot, itself a key argument.
  return !path.empty() && path.front() != '/' && path.front() != '=';
}

// Whether `argument` (the one after `previous`) names a path relative to
// the working directory.
bool namesRelativePath(std::string_view previous, std::string_view argument) {
  if (!startsWith(argument, "-")) return !takesWordValue(previous) && isRelativePath(argument);
  static constexpr std::string_view kPathPrefixes[] = {"-isystem",
                                                       "-iquote",
                                                       "-idirafter",
                                                       "-include",
                                                       "-imacros",
                                                       "-isysroot",
                                                       "-iprefix",
                                                       "-iwithprefixbefore",
                                                       "-iwithprefix",
                                                       "-ivfsoverlay",
                                                       "--sysroot=",
                                                       "-resource-dir=",
                                                       "-fmodule-map-file=",
                                                       "-fmodules-cache-path=",
                                                       "-fprebuilt-module-path=",
                                                       "-I",
                                                       "-B",
                                                       "-L"};
  // The first prefix that matches decides: "-iwithprefixbefore" stands
  // before "-iwithprefix". "-include-pch" reads as "-include" of "-pch",
  // relative: the directory is kept, which costs hits, never an answer.
  const auto* prefix =
      std::find_if(std::begin(kPathPrefixes), std::end(kPathPrefixes),
                   [&](std::string_view candidate) { return startsWith(argument, candidate); });
  return prefix != std::end(kPathPrefixes) && argument.size() > prefix->size() &&
         isRelativePath(argument.substr(prefix->size()));
}

}  // namespace

std::vector<std::string> keyArguments(const CompileCommand& prepared) {
  const std::vector<std::string>& given = prepared.arguments;
  std::vector<std::string> kept;
  // The compiler as named: a name looked up on PATH, or a path.
  bool relative = !given.empty() && given.front().find('/') != std::string::npos &&
                  isRelativePath(given.front());
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& argument = given[i];
    if ((argument == "-working-directory" || isOutputWithValue(argument)) && i + 1 < given.size()) {
      ++i;
      continue;
    }
    if (isOutputOnly(argument)) continue;
    if (i > 0 && namesRelativePath(given[i - 1], argument)) relative = true;
    // A definition's value is the code's own: one that names the build
    // directory keeps its unit apart.
    const bool definition = startsWith(argument, "-D") || (i > 0 && given[i - 1] == "-D");
    kept.push_back(definition ? argument : relocated(argument, prepared.directory));
  }
  if (relative) {
    kept.emplace_back("-working-directory");
    kept.push_back(prepared.directory);
  }
  return kept;
}

Digest manifestKey(const Digest& checker, const std::string& environment,
                   const CompileCommand& prepared, const Digest& mainFile) {
  ContentHash hash;
  hash.addText("mmlib-format-check manifest");
  hash.addNumber(checker.high).addNumber(checker.low).addText(environment);
  const std::vector<std::string> arguments = keyArguments(prepared);
  hash.addNumber(arguments.size());
  for (const std::string& argument : arguments) hash.addText(argument);
  return hash.addNumber(mainFile.high).addNumber(mainFile.low).finish();
}

}  // namespace mmlib_format_check
