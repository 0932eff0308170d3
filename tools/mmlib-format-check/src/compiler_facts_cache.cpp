// compiler_facts_cache.cpp: the definitions of what compiler_facts_cache.h declares.
// SPDX-License-Identifier: MIT
#include "compiler_facts_cache.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cache_files.h"
#include "content_hash.h"

namespace mmlib_format_check {
namespace {

namespace fs = std::filesystem;

// The first line of an entry; a new layout is a new number.
constexpr std::string_view kHeader = "mmlib-format-check compiler facts 1";

// The variables that add include directories or move the compiler's own
// programs and headers.
constexpr const char* kEnvironment[] = {"CPATH",           "C_INCLUDE_PATH", "CPLUS_INCLUDE_PATH",
                                        "GCC_EXEC_PREFIX", "COMPILER_PATH",  "SDKROOT"};

// The entry's path, or empty when the compiler's file cannot be known.
std::string entryPath(const std::string& directory, const std::vector<std::string>& query) {
  if (directory.empty() || query.empty()) return {};
  std::error_code failed;
  const fs::path real = fs::canonical(query.front(), failed);
  struct stat status {};
  if (failed || ::stat(real.c_str(), &status) != 0) return {};
  ContentHash hash;
  hash.addText(kHeader).addText(real.string());
  hash.addNumber(static_cast<std::uint64_t>(status.st_size))
      .addNumber(static_cast<std::uint64_t>(status.st_mtim.tv_sec))
      .addNumber(static_cast<std::uint64_t>(status.st_mtim.tv_nsec))
      .addNumber(static_cast<std::uint64_t>(status.st_ino));
  for (const std::string& word : query) hash.addText(word);
  for (const char* name : kEnvironment) {
    // The checker never changes its environment: reading it is safe on any thread.
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
    hash.addText(name).addText(value != nullptr ? value : "").addNumber(value != nullptr ? 1U : 0U);
  }
  return directory + "/compilers/" + hexOf(hash.finish());
}

// The entry, sealed so that a cut or damaged one does not read.
std::string encoded(const CompilerFacts& facts) {
  std::string body = "standard " + facts.standard + "\ntarget " + facts.target + "\ngcc " +
                     (facts.gcc ? "1" : "0") + '\n';
  for (const std::string& directory : facts.systemIncludes) body += "include " + directory + '\n';
  return sealedText(kHeader, body);
}

std::optional<CompilerFacts> decoded(const std::string& text) {
  const std::optional<std::string> body = unsealedText(text, kHeader);
  if (!body) return std::nullopt;
  CompilerFacts facts;
  std::istringstream lines(*body);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t space = line.find(' ');
    const std::string name = line.substr(0, space);
    const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (name == "standard")
      facts.standard = value;
    else if (name == "target")
      facts.target = value;
    else if (name == "gcc")
      facts.gcc = value == "1";
    else if (name == "include")
      facts.systemIncludes.push_back(value);
    else
      return std::nullopt;
  }
  return facts;
}

}  // namespace

std::optional<CompilerFacts> loadCompilerFacts(const std::string& directory,
                                               const std::vector<std::string>& query) {
  const std::string path = entryPath(directory, query);
  if (path.empty()) return std::nullopt;
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) return std::nullopt;
  return decoded(*text);
}

void storeCompilerFacts(const std::string& directory, const std::vector<std::string>& query,
                        const CompilerFacts& facts) {
  const std::string path = entryPath(directory, query);
  if (path.empty()) return;
  std::error_code failed;
  fs::create_directories(fs::path(path).parent_path(), failed);
  // A cache that cannot be written costs the next run a query, nothing else.
  if (!failed) writeFileWhole(path, encoded(facts));
}

}  // namespace mmlib_format_check
