// baseline.cpp: the definitions of what baseline.h declares.
// SPDX-License-Identifier: MIT
#include "baseline.h"

#include <algorithm>
#include <cctype>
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

bool isWordCharacter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}

// Whether `text` ends inside a number, where a quote separates digits
// ("1'000") and opens no character literal ("u8'a'" does).
bool inNumber(const std::string& text) {
  std::size_t word = text.size();
  while (word > 0 && isWordCharacter(text[word - 1])) --word;
  return word < text.size() && std::isdigit(static_cast<unsigned char>(text[word])) != 0;
}

// The end of the string or character literal whose quote stands at
// `quote`: past its closing quote, escapes skipped; a raw string ends at its
// ')' delimiter '"'.
std::size_t literalEnd(const std::string& text, std::size_t quote) {
  const bool raw = quote > 0 && text[quote - 1] == 'R' && text[quote] == '"';
  if (raw) {
    const std::size_t open = text.find('(', quote);
    if (open == std::string::npos) return text.size();
    const std::string closing = ')' + text.substr(quote + 1, open - quote - 1) + '"';
    const std::size_t close = text.find(closing, open);
    return close == std::string::npos ? text.size() : close + closing.size();
  }
  for (std::size_t i = quote + 1; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == text[quote])
      return i + 1;
  }
  return text.size();
}

// The call's tokens, however spaced: blanks between tokens dropped but
// between two words (where they keep the words apart), literals as written.
// "f(a,b)" and "f(a, b)" are one call to a baseline, as to the compiler.
std::string tokensOf(const std::string& callText) {
  std::string tokens;
  bool blank = false;
  for (std::size_t i = 0; i < callText.size();) {
    const char c = callText[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = true;
      ++i;
      continue;
    }
    if (blank && !tokens.empty() && isWordCharacter(tokens.back()) && isWordCharacter(c))
      tokens += ' ';
    blank = false;
    if (c == '"' || (c == '\'' && !inNumber(tokens))) {
      const std::size_t end = literalEnd(callText, i);
      tokens.append(callText, i, end - i);
      i = end;
    } else {
      tokens += c;
      ++i;
    }
  }
  return tokens;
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
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) {
      error = path + ':' + std::to_string(number) +
              ": not a baseline line (<file> TAB <problem> TAB <call>)";
      return false;
    }
    ++counts_[Key{line.substr(0, first), line.substr(first + 1, second - first - 1),
                  tokensOf(line.substr(second + 1))}];
  }
  return true;
}

bool Baseline::knows(const Finding& finding) {
  const Key key{field(relativeTo(directory_, finding.position.file)), field(finding.rule),
                tokensOf(field(finding.callText))};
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
