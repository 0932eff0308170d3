// baseline.cpp: the definitions of what baseline.h declares.
// SPDX-License-Identifier: MIT
#include "baseline.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "source_path.h"

namespace mmlib_format_check {
namespace {

namespace fs = std::filesystem;

// The directory that a baseline's file names are relative to.
std::string directoryOf(const std::string& baselinePath) {
  // Made absolute first, because the parent path of a bare "known.txt" would be empty and leave
  // nothing to relate files to.
  return fs::path(absolutePath(baselinePath)).parent_path().string();
}

// Works on the text of the paths alone: from /src/app, /src/lib/a.cpp becomes ../lib/a.cpp. Where
// no relative form exists, the result is empty and the absolute path stands in for it.
std::string relativeTo(const std::string& directory, const std::string& file) {
  const fs::path relative = fs::path(absolutePath(file)).lexically_relative(directory);
  return (relative.empty() ? fs::path(absolutePath(file)) : relative).generic_string();
}

// A field fit for a line of tab-separated fields.
std::string field(std::string text) {
  std::replace_if(text.begin(), text.end(),
                  [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

// Builds the same three fields in the same order as the key in knows(). A change to one must be
// made to the other, or written findings are no longer recognised.
std::string lineOf(const std::string& directory, const Finding& finding) {
  return field(relativeTo(directory, finding.position.file)) + '\t' + field(finding.rule) + '\t' +
         field(finding.callText);
}

}  // namespace

bool Baseline::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the baseline " + path;
    return false;
  }
  directory_ = directoryOf(path);
  std::string line;
  for (unsigned number = 1; std::getline(in, line); ++number) {
    // The stream is binary, so a file saved with CRLF endings still has its '\r' here, which would
    // otherwise become part of the call.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t first = line.find('\t');
    // Without a first tab, second is npos too, so the one test below catches a line with either
    // tab absent.
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) {
      error = path + ':' + std::to_string(number) +
              ": not a baseline line (<file> TAB <problem> TAB <call>)";
      return false;
    }
    // Identical lines add up: two of them let knows() accept two equal findings.
    ++counts_[Key{line.substr(0, first), line.substr(first + 1, second - first - 1),
                  line.substr(second + 1)}];
  }
  return true;
}

// Uses up one count per match, so ask once for each finding: with a count of 2, the third equal
// finding is new.
bool Baseline::knows(const Finding& finding) {
  const Key key{field(relativeTo(directory_, finding.position.file)), field(finding.rule),
                field(finding.callText)};
  const auto known = counts_.find(key);
  if (known == counts_.end() || known->second == 0) return false;
  --known->second;
  return true;
}

std::size_t Baseline::unmatched() const {
  return std::accumulate(counts_.begin(), counts_.end(), std::size_t{0},
                         [](std::size_t left, const auto& entry) { return left + entry.second; });
}

bool writeBaseline(const std::string& path, const std::vector<const Finding*>& findings,
                   std::string& error) {
  const std::string directory = directoryOf(path);
  std::vector<std::string> lines;
  lines.reserve(findings.size());
  std::transform(findings.begin(), findings.end(), std::back_inserter(lines),
                 [&directory](const Finding* finding) { return lineOf(directory, *finding); });
  std::sort(lines.begin(), lines.end());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "# mmlib-format-check baseline: the known findings, one a line: file, problem, call.\n"
         "# Check against it with --baseline=<this file>; write it again as findings are fixed.\n";
  for (const std::string& line : lines) out << line << '\n';
  // Closing flushes what is still buffered, so the test after it sees late write errors as well as
  // a failed open.
  out.close();
  if (!out) {
    error = "cannot write the baseline " + path;
    return false;
  }
  return true;
}

}  // namespace mmlib_format_check
