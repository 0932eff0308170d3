// suppressions.cpp: the definitions of what suppressions.h declares.
// SPDX-License-Identifier: MIT
#include "suppressions.h"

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

}  // namespace

bool listNamesCheck(const std::string& list) {
  bool names = false;
  std::string_view rest = list;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view entry = trimmed(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const bool excludes = !entry.empty() && entry.front() == '-';
    if (excludes) entry.remove_prefix(1);
    // Each matching entry overwrites the answer, so order counts: "mmlib-*,-mmlib-format" ends
    // false, the reverse order true. Blank entries and a lone '-' change nothing.
    if (!entry.empty() && globMatches(entry, kCheckName)) names = !excludes;
  }
  return names;
}

Suppressions::File& Suppressions::load(const std::string& path) {
  auto [slot, inserted] = files_.try_emplace(path);
  File& file = slot->second;
  // The record is made before the file is read, so a file that cannot be opened stays as an empty
  // record and is not tried again. Map references stay valid as other files are loaded.
  if (!inserted) return file;
  std::ifstream in(path, std::ios::binary);
  std::string text;
  // Indices, not pointers, because directives may reallocate as it grows. Used as a stack, so an
  // END closes the innermost open BEGIN.
  std::vector<std::size_t> open;  // the NOLINTBEGINs not yet ended
  for (unsigned number = 1; std::getline(in, text); ++number) {
    for (std::size_t at = text.find("NOLINT"); at != std::string::npos;
         at = text.find("NOLINT", at + 1)) {
      // Starts as a bare directive for its own line, which holds unless a suffix or a list
      // follows. Lines and columns count from 1.
      Directive directive{Kind::kLine, number, static_cast<unsigned>(at + 1), {}, true, true};
      std::size_t end = at + 6;
      for (auto [suffix, kind] : {std::pair<std::string_view, Kind>{"NEXTLINE", Kind::kNextLine},
                                  {"BEGIN", Kind::kBegin},
                                  {"END", Kind::kEnd}}) {
        if (std::string_view(text).substr(end, suffix.size()) == suffix) {
          directive.kind = kind;
          end += suffix.size();
          break;
        }
      }
      // A list in parentheses; without its ')' the directive is bare, as
      // clang-tidy reads it.
      if (end < text.size() && text[end] == '(') {
        const std::size_t close = text.find(')', end);
        if (close != std::string::npos) {
          directive.bare = false;
          directive.namesCheck = listNamesCheck(text.substr(end + 1, close - end - 1));
          end = close + 1;
        }
      }
      directive.text = text.substr(at, end - at);
      file.directives.push_back(directive);
      if (directive.kind == Kind::kBegin) {
        open.push_back(file.directives.size() - 1);
      } else if (directive.kind == Kind::kEnd && !open.empty()) {
        // Regions form only when their END is met, so a BEGIN left open covers no lines.
        file.regions.push_back(Region{file.directives[open.back()].line, number, open.back()});
        open.pop_back();
      }
    }
  }
  return file;
}

bool Suppressions::suppressesLine(File& file, unsigned line) {
  for (Directive& directive : file.directives) {
    if (!directive.namesCheck) continue;
    // The first directive that fits is marked and ends the search; a second one covering the same
    // line keeps its used flag as it was.
    if ((directive.kind == Kind::kLine && directive.line == line) ||
        (directive.kind == Kind::kNextLine && directive.line + 1 == line)) {
      directive.used = true;
      return true;
    }
  }
  // Inner regions were closed first and so stand before the outer ones: with nested blocks, the
  // inner BEGIN gets the mark.
  for (const Region& region : file.regions) {
    Directive& begin = file.directives[region.directive];
    if (begin.namesCheck && region.first <= line && line <= region.last) {
      begin.used = true;
      return true;
    }
  }
  return false;
}

bool Suppressions::suppresses(const Finding& finding) {
  if (suppressesLine(load(finding.position.file), finding.position.line)) return true;
  // The call's line is asked only if the finding's own line has no fitting directive, and only
  // within the same file.
  return finding.call.file == finding.position.file && finding.call.line != finding.position.line &&
         suppressesLine(load(finding.call.file), finding.call.line);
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
