// suppressions.cpp: the definitions of what suppressions.h declares.
// SPDX-License-Identifier: MIT
#include "suppressions.h"

#include <cctype>
#include <fstream>
#include <string_view>

#include "problem_names.h"

namespace mmlib_format_check {
namespace {

// Whether `text` matches `glob`, whose '*' stands for any text. On a
// mismatch after a '*', the star takes one character more and the match
// resumes there: linear in practice, no recursion.
bool globMatches(std::string_view glob, std::string_view text) {
  std::size_t g = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (t < text.size()) {
    if (g < glob.size() && glob[g] == '*') {
      star = g++;
      resume = t;
    } else if (g < glob.size() && glob[g] == text[t]) {
      ++g;
      ++t;
    } else if (star != std::string_view::npos) {
      // With a*b against acb, the star first takes nothing and b fails on c; resume moves to 2,
      // the star now covers c, and b matches.
      g = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (g < glob.size() && glob[g] == '*') ++g;
  // The text is used up here, so whatever the glob still holds after its trailing stars means no
  // match.
  return g == glob.size();
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The entries of a NOLINT's list, each trimmed, the empty ones left out,
// joined by commas: how a block's end is matched with its begin.
std::string entriesOf(std::string_view list) {
  std::string entries;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view entry = trimmed(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (entry.empty()) continue;
    if (!entries.empty()) entries += ',';
    entries += entry;
  }
  return entries;
}

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool listNamesCheck(const std::string& list) {
  std::string_view rest = list;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view entry = trimmed(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // clang-tidy 14 keeps no negative glob of a NOLINT's list.
    if (!entry.empty() && entry.front() != '-' && globMatches(entry, kCheckName)) return true;
  }
  return false;
}

bool Suppressions::readDirective(const std::string& line, std::size_t at, Directive& directive) {
  std::size_t end = at + 6;
  for (auto [suffix, kind] : {std::pair<std::string_view, Kind>{"NEXTLINE", Kind::kNextLine},
                              {"BEGIN", Kind::kBegin},
                              {"END", Kind::kEnd}}) {
    if (std::string_view(line).substr(end, suffix.size()) == suffix) {
      directive.kind = kind;
      end += suffix.size();
      break;
    }
  }
  // "NOLINTX" is no directive, nor "NOLINTNEXTLINES".
  if (end < line.size() && isWordCharacter(line[end])) return false;
  // A list in parentheses; without its ')' the directive is bare, as
  // clang-tidy reads it.
  if (end < line.size() && line[end] == '(') {
    const std::size_t close = line.find(')', end);
    if (close != std::string::npos) {
      const std::string list = line.substr(end + 1, close - end - 1);
      directive.bare = false;
      directive.checks = entriesOf(list);
      directive.namesCheck = listNamesCheck(list);
      end = close + 1;
    }
  }
  directive.text = line.substr(at, end - at);
  return true;
}

Suppressions::File& Suppressions::load(const std::string& path) {
  auto [slot, inserted] = files_.try_emplace(path);
  File& file = slot->second;
  if (!inserted) return file;
  std::ifstream in(path, std::ios::binary);
  std::string text;
  std::vector<std::size_t> open;  // the blocks begun and not yet ended
  unsigned lineOffset = 0;
  for (unsigned number = 1; std::getline(in, text); ++number) {
    for (std::size_t at = text.find("NOLINT"); at != std::string::npos;
         at = text.find("NOLINT", at + 1)) {
      Directive directive{Kind::kLine, number, static_cast<unsigned>(at + 1),
                          lineOffset + static_cast<unsigned>(at), {}, {}, true, true};
      if (!readDirective(text, at, directive)) continue;
      file.directives.push_back(directive);
      const std::size_t index = file.directives.size() - 1;
      if (directive.kind == Kind::kBegin) {
        open.push_back(index);
      } else if (directive.kind == Kind::kEnd) {
        if (!open.empty() && file.directives[open.back()].checks == directive.checks) {
          file.blocks.push_back(Block{open.back(), index});
          open.pop_back();
        } else {
          file.unmatched.push_back(index);
        }
      }
    }
    file.lines.push_back(text);
    lineOffset += static_cast<unsigned>(text.size()) + 1;
  }
  file.unmatched.insert(file.unmatched.end(), open.begin(), open.end());
  return file;
}

bool Suppressions::lineSuppresses(File& file, unsigned line) {
  for (Directive& directive : file.directives) {
    if (!directive.namesCheck) continue;
    if ((directive.kind == Kind::kLine && directive.line == line) ||
        (directive.kind == Kind::kNextLine && directive.line + 1 == line)) {
      directive.used = true;
      return true;
    }
  }
  return false;
}

bool Suppressions::blockSuppresses(File& file, unsigned offset) {
  // A block takes in what stands after its begin comment and before its
  // end comment, even on their own lines.
  for (const Block& block : file.blocks) {
    Directive& begin = file.directives[block.begin];
    if (begin.namesCheck && begin.offset < offset && offset < file.directives[block.end].offset) {
      begin.used = true;
      return true;
    }
  }
  return false;
}

bool Suppressions::suppresses(const Finding& finding) {
  File& file = load(finding.position.file);
  const bool callElsewhere = finding.call.file == finding.position.file &&
                             finding.call.line != finding.position.line;
  if (lineSuppresses(file, finding.position.line) ||
      (callElsewhere && lineSuppresses(file, finding.call.line)))
    return true;
  // As in clang-tidy, the blocks are read, and their faults reported, for
  // a finding that no NOLINT of its line suppresses.
  file.blocksRead = true;
  return blockSuppresses(file, finding.position.offset) ||
         (callElsewhere && blockSuppresses(file, finding.call.offset));
}

std::vector<Finding> Suppressions::errors() const {
  std::vector<Finding> errors;
  for (const auto& [path, file] : files_) {
    if (!file.blocksRead) continue;
    for (const std::size_t index : file.unmatched) {
      const Directive& directive = file.directives[index];
      Finding error;
      error.position = Position{path, directive.line, directive.column, directive.offset};
      error.call = error.position;
      error.rule = kUnmatchedNolintRule;
      error.message = directive.kind == Kind::kBegin
                          // Spelled apart, so that no reader of NOLINT takes them for comments.
                          ? "unmatched 'NOLIN" "TBEGIN' comment without a subsequent 'NOLIN" "TEND' comment"
                          : "unmatched 'NOLIN" "TEND' comment without a previous 'NOLIN" "TBEGIN' comment";
      error.sourceLine = file.lines[directive.line - 1];
      errors.push_back(std::move(error));
    }
  }
  return errors;
}

// Call this after suppresses has seen every finding, since it reads the marks left there. Paths
// must be spelled as in the findings, being the keys of files_; one listed twice gives its notes
// twice.
std::vector<std::string> Suppressions::unused(const std::vector<std::string>& files) {
  std::vector<std::string> notes;
  for (const std::string& path : files) {
    for (const Directive& directive : load(path).directives) {
      // An END is never marked itself; its BEGIN carries the mark for the region.
      if (directive.bare || !directive.namesCheck || directive.used ||
          directive.kind == Kind::kEnd)
        continue;
      notes.push_back(path + ':' + std::to_string(directive.line) + ':' +
                      std::to_string(directive.column) + ": note: " + directive.text +
                      " suppresses no finding of " + kCheckName);
    }
  }
  return notes;
}

}  // namespace mmlib_format_check
