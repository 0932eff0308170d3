// compiler_facts_cache.cpp: the definitions of what compiler_facts_cache.h declares.
// SPDX-License-Identifier: MIT
#include "compiler_facts_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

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

// The entry's lines after the header, with the digest of the lines before
// it last, so that a cut or damaged entry does not read.
std::string encoded(const CompilerFacts& facts) {
  std::string body = "standard " + facts.standard + "\ntarget " + facts.target + "\ngcc " +
                     (facts.gcc ? "1" : "0") + '\n';
  for (const std::string& directory : facts.systemIncludes) body += "include " + directory + '\n';
  return std::string(kHeader) + '\n' + body + "digest " + hexOf(hashOf(body)) + '\n';
}

std::optional<CompilerFacts> decoded(const std::string& text) {
  const std::size_t bodyStart = kHeader.size() + 1;
  const std::size_t digestAt = text.rfind("digest ");
  if (text.compare(0, kHeader.size(), kHeader) != 0 || text.size() < bodyStart ||
      text[kHeader.size()] != '\n' || digestAt == std::string::npos || digestAt < bodyStart ||
      text.back() != '\n')
    return std::nullopt;
  const std::string body = text.substr(bodyStart, digestAt - bodyStart);
  const std::string digest = text.substr(digestAt + 7, text.size() - digestAt - 8);
  if (digest != hexOf(hashOf(body))) return std::nullopt;
  CompilerFacts facts;
  std::istringstream lines(body);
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decoded(text);
}

void storeCompilerFacts(const std::string& directory, const std::vector<std::string>& query,
                        const CompilerFacts& facts) {
  const std::string path = entryPath(directory, query);
  if (path.empty()) return;
  std::error_code failed;
  fs::create_directories(fs::path(path).parent_path(), failed);
  if (failed) return;  // a cache that cannot be written costs the next run a query, nothing else
  static std::atomic<unsigned> temporaries{0};
  const std::string temporary =
      path + ".tmp." + std::to_string(::getpid()) + '.' + std::to_string(temporaries++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << encoded(facts);
    out.close();
    if (!out) {
      fs::remove(temporary, failed);
      return;
    }
  }
  fs::rename(temporary, path, failed);
  if (failed) fs::remove(temporary, failed);
}

}  // namespace mmlib_format_check
