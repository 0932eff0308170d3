// compiler_defaults.cpp: asks a build's compiler what it knows of a command.
// SPDX-License-Identifier: MIT
#include "compiler_defaults.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "compiler_facts_cache.h"
#include "option_text.h"
#include "process.h"

namespace mmlib_format_check {
namespace {

// C's standards by __STDC_VERSION__ (none: C89), as clang 14 to 16 spell them.
std::string cStandard(long version, bool strict) {
  // "89" stands when version is 0, the macro being absent. 201710 without strict gives
  // "-std=gnu17"; a value between the known ones gives an empty string rather than a guess.
  const char* year = "89";
  if (version > 201710L)
    year = "2x";
  else if (version == 201710L)
    year = "17";
  else if (version == 201112L)
    year = "11";
  else if (version == 199901L)
    year = "99";
  else if (version == 199409L)
    return "-std=iso9899:199409";  // strict only, as C94 has no GNU mode
  else if (version != 0)
    return {};
  return std::string("-std=") + (strict ? "c" : "gnu") + year;
}

std::string standardFromMacros(const std::string& macros, bool cxx) {
  long cplusplus = 0;
  long stdcVersion = 0;
  bool strict = false;
  std::istringstream lines(macros);
  std::string define;
  std::string name;
  std::string value;
  // Reads one "#define <name> <value>" per turn: "#define __cplusplus 201703L" with no
  // __STRICT_ANSI__ ends as "-std=gnu++17".
  while (lines >> define >> name) {
    // Taking the rest of the line, even when empty, keeps a macro without a value from swallowing
    // the next line's "#define". strtol then skips the leading space and stops at the L suffix.
    std::getline(lines, value);
    if (define != "#define") continue;
    if (name == "__cplusplus") cplusplus = std::strtol(value.c_str(), nullptr, 10);
    if (name == "__STDC_VERSION__") stdcVersion = std::strtol(value.c_str(), nullptr, 10);
    if (name == "__STRICT_ANSI__") strict = true;
  }
  if (!cxx) return cStandard(stdcVersion, strict);
  const char* year = nullptr;
  if (cplusplus > 202002L)
    year = "2b";  // clang 14's to 16's name for C++23 and what follows it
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
  // A __cplusplus that is missing or matches no value above names no standard.
  if (year == nullptr) return {};
  return std::string("-std=") + (strict ? "c++" : "gnu++") + year;
}

bool hasMacro(const std::string& macros, const char* name) {
  // The space after the name keeps a longer name that starts the same way from matching.
  return macros.find(std::string("#define ") + name + ' ') != std::string::npos;
}

// What `-v` writes to standard error: "Target: <triple>" and the list
// between "#include <...> search starts here:" and "End of search list.".
void readVerbose(const std::string& text, CompilerFacts& facts) {
  std::istringstream lines(text);
  std::string line;
  bool inList = false;
  // The list for #include "..." is indented too, but it comes before inList is set, so its
  // directories are not taken. Order is kept, as it decides which header is found first.
  while (std::getline(lines, line)) {
    if (startsWith(line, "Target: ")) {
      facts.target = line.substr(8);
    } else if (startsWith(line, "#include <...> search starts here:")) {
      inList = true;
    } else if (startsWith(line, "End of search list.")) {
      inList = false;
    } else if (inList && startsWith(line, " ")) {
      std::string directory = line.substr(1);
      // macOS-style " (framework directory)" entries are not include paths.
      if (directory.find(" (framework directory)") == std::string::npos)
        facts.systemIncludes.push_back(std::move(directory));
    }
  }
}

}  // namespace

std::vector<std::string> optionsThatSelect(const std::vector<std::string>& arguments) {
  static const char* const kAlone[] = {"-ansi", "-m16",  "-m31",      "-m32",
                                       "-m64",  "-mx32", "-nostdinc", "-nostdinc++"};
  std::vector<std::string> selecting;
  // Starts at 1 to pass over the compiler. Options such as -D or -I are left out, so commands that
  // differ only in those yield the same list and can share one answer of compilerFacts.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool alone = false;
    for (const char* name : kAlone) alone = alone || argument == name;
    if (alone || startsWith(argument, "-std=") || startsWith(argument, "--std=") ||
        startsWith(argument, "--sysroot=") || startsWith(argument, "--target=")) {
      selecting.push_back(argument);
    } else if ((argument == "--sysroot" || argument == "-isysroot" || argument == "-target") &&
               i + 1 < arguments.size()) {
      selecting.push_back(argument);
      // Advancing i keeps the value from being examined as an option.
      selecting.push_back(arguments[++i]);
    }
  }
  return selecting;
}

CompilerFacts compilerFacts(const std::string& compiler, const std::vector<std::string>& selecting,
                            bool cxx, const std::string& cacheDirectory) {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, CompilerFacts> known;
  std::vector<std::string> argv = {compiler};
  argv.insert(argv.end(), selecting.begin(), selecting.end());
  argv.emplace_back(cxx ? "-xc++" : "-xc");
  {
    // The lock covers only the lookup, so a slow compiler does not hold up threads asking about
    // others.
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = known.find(argv);
    if (found != known.end()) return found->second;
  }
  CompilerFacts facts;
  if (std::optional<CompilerFacts> kept = loadCompilerFacts(cacheDirectory, argv)) {
    facts = std::move(*kept);
  } else {
    // A copy, because argv without the query words stays the key in both caches.
    std::vector<std::string> run = argv;
    static constexpr const char* kQuery[] = {"-E", "-dM", "-v", "/dev/null"};
    run.insert(run.end(), std::begin(kQuery), std::end(kQuery));
    const ProcessOutput output = runProgram(run);
    // Macros come on standard output, the target and directories on standard error. After a
    // failure the empty facts are remembered for this process but not stored on disk, so a later
    // run asks again.
    if (output.status == 0) {
      facts.standard = standardFromMacros(output.out, cxx);
      // Clang defines __GNUC__ too, hence the second test.
      facts.gcc = hasMacro(output.out, "__GNUC__") && !hasMacro(output.out, "__clang__");
      readVerbose(output.err, facts);
      storeCompilerFacts(cacheDirectory, argv, facts);
    }
  }
  // Two threads may ask at once: both get the same answer, one is kept.
  std::lock_guard<std::mutex> lock(mutex);
  // emplace leaves an existing entry alone, so the result is read from the map, not from facts.
  return known.emplace(std::move(argv), std::move(facts)).first->second;
}

bool isGccBuiltinDirectory(const std::string& directory) {
  const std::filesystem::path path = std::filesystem::path(directory).lexically_normal();
  const std::string last = path.filename().string();
  if (last != "include" && last != "include-fixed") return false;
  // .../lib/gcc/<target>/<version>/include
  std::filesystem::path tree = path.parent_path().parent_path().parent_path();
  // "/usr/lib/gcc/x86_64-linux-gnu/12/include" gives the tree "/usr/lib/gcc" and is accepted;
  // "/usr/include" climbs to the root, whose name is empty, and is not.
  const std::string name = tree.filename().string();
  return (name == "gcc" || name == "gcc-cross") &&
         startsWith(tree.parent_path().filename().string(), "lib");
}

}  // namespace mmlib_format_check
