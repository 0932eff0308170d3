// source_language.cpp: the definitions of what source_language.h declares.
// SPDX-License-Identifier: MIT
#include "source_language.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "option_text.h"

namespace mmlib_format_check {
namespace {

// A -x value, as GCC and clang name the languages.
SourceLanguage::Kind kindOfLanguageName(std::string_view name) {
  // Names are compared whole. Despite its name, "cpp-output" is preprocessed C, not C++.
  if (isOneOf(name, {"c", "c-header", "cpp-output"})) return SourceLanguage::kC;
  if (isOneOf(name, {"c++", "c++-header", "c++-cpp-output", "c++-module"}))
    return SourceLanguage::kCxx;
  return SourceLanguage::kNeither;
}

// GCC's table of suffixes (its manual, "Options Controlling the Kind of
// Output"), with the module units clang knows.
SourceLanguage::Kind kindOfExtension(std::string_view extension, bool cxxDriver) {
  // Case counts here: ".c" depends on the driver, ".C" is C++ under either.
  if (isOneOf(extension, {".c", ".h"}))
    return cxxDriver ? SourceLanguage::kCxx : SourceLanguage::kC;
  if (extension == ".i") return SourceLanguage::kC;
  if (isOneOf(extension, {".cc", ".cp", ".cxx", ".cpp", ".CPP", ".c++", ".C", ".ii", ".hh", ".H",
                          ".hp", ".hxx", ".hpp", ".HPP", ".h++", ".tcc", ".cppm", ".ixx"}))
    return SourceLanguage::kCxx;
  return SourceLanguage::kNeither;
}

}  // namespace

// Compares names only, without touching the disk, so symbolic links are not resolved and
// command.file must already be absolute and normalised. In directory /b, "../src/x.c" becomes
// /src/x.c.
bool namesCommandFile(const CompileCommand& command, const std::string& argument) {
  std::filesystem::path path(argument);
  if (path.is_relative()) path = std::filesystem::path(command.directory) / path;
  return path.lexically_normal().string() == command.file;
}

bool isSourceFileName(const std::string& argument) {
  const std::string extension = std::filesystem::path(argument).extension().string();
  // The driver flag only chooses between C and C++, so false does no harm here.
  return kindOfExtension(extension, false) != SourceLanguage::kNeither ||
         isOneOf(extension, {".s", ".S", ".sx", ".m", ".mm", ".M", ".cu"});
}

SourceLanguage sourceLanguageOf(const CompileCommand& command) {
  const std::vector<std::string>& arguments = command.arguments;
  std::string_view program = arguments.empty() ? std::string_view() : arguments.front();
  // Without a '/' the search gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  // Cutting the directories off keeps a "++" in one of them from counting; "/usr/bin/g++-12" still
  // does.
  program = program.substr(program.find_last_of('/') + 1);
  bool cxxDriver = program.find("++") != std::string_view::npos;
  std::string named;  // the last -x before the file ("none" resets it)
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--driver-mode=g++") {
      cxxDriver = true;
    } else if (argument == "-x" && i + 1 < arguments.size()) {
      // Steps over the value too, so that it is not taken for the file.
      named = arguments[++i];
    } else if (argument.size() > 2 && argument.compare(0, 2, "-x") == 0) {
      named = argument.substr(2);
    } else if (!argument.empty() && argument.front() != '-' &&
               namesCommandFile(command, argument)) {
      // A -x after the file does not apply to it, so the search ends here.
      break;
    }
  }
  if (named == "none") named.clear();
  // A named language wins even when it is neither C nor C++: "-x assembler-with-cpp" before x.c
  // gives kNeither, and the extension is not consulted.
  if (!named.empty()) return {kindOfLanguageName(named), "-x " + named};
  const std::string extension = std::filesystem::path(command.file).extension().string();
  return {kindOfExtension(extension, cxxDriver), "'" + extension + "' file"};
}

}  // namespace mmlib_format_check
