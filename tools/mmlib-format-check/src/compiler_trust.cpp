// compiler_trust.cpp: the definitions of what compiler_trust.h declares.
// SPDX-License-Identifier: MIT
#include "compiler_trust.h"

#include <fnmatch.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace mmlib_format_check {
namespace {

namespace fs = std::filesystem;

// Where the program named `compiler` is, as a build running it in
// `directory` finds it; empty when it is not there.
fs::path located(const std::string& compiler, const std::string& directory) {
  std::error_code failed;
  if (compiler.find('/') != std::string::npos) {
    fs::path path(compiler);
    if (path.is_relative()) path = fs::path(directory) / path;
    return fs::absolute(path, failed).lexically_normal();
  }
  // Read while no other thread runs: the commands are prepared first.
  const char* search = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe)
  std::string entries = search != nullptr ? search : "/usr/bin:/bin";
  std::size_t begin = 0;
  while (begin <= entries.size()) {
    const std::size_t end = std::min(entries.find(':', begin), entries.size());
    const fs::path candidate =
        fs::path(end == begin ? "." : entries.substr(begin, end - begin)) / compiler;
    if (access(candidate.c_str(), X_OK) == 0) return fs::absolute(candidate, failed);
    begin = end + 1;
  }
  return {};
}

bool inSystemDirectory(const fs::path& program) {
  const fs::path directory = program.parent_path();
  return directory == "/usr/bin" || directory == "/usr/local/bin" || directory == "/bin";
}

}  // namespace

CompilerTrust::CompilerTrust(std::vector<std::string> globs) : globs_(std::move(globs)) {}

std::string CompilerTrust::programToRun(const std::string& compiler,
                                        const std::string& directory) const {
  const fs::path program = located(compiler, directory);
  if (program.empty()) return {};
  for (const std::string& glob : globs_) {
    if (fnmatch(glob.c_str(), program.c_str(), 0) == 0) return program.string();
  }
  // A system directory's own entry (Debian's /usr/bin/clang++-14 links into
  // /usr/lib/llvm-14), or a link elsewhere to a system program, which is
  // then run itself, so that the link cannot be changed under the run.
  if (inSystemDirectory(program)) return program.string();
  std::error_code failed;
  const fs::path real = fs::canonical(program, failed);
  return !failed && inSystemDirectory(real) ? real.string() : std::string();
}

}  // namespace mmlib_format_check
