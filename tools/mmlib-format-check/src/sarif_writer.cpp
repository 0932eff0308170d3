// sarif_writer.cpp: the definitions of what sarif_writer.h declares.
// SPDX-License-Identifier: MIT
#include "sarif_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "problem_names.h"
#include "source_columns.h"
#include "suppressions.h"
#include "source_path.h"

namespace mmlib_format_check {
namespace {

// Returns `text` as a whole JSON string, its quotes included, so callers add none. Only the quote,
// the backslash and bytes below 0x20 are escaped; the bytes of a UTF-8 character pass through as
// they are.
std::string json(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '\r': quoted += "\\r"; break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
        // there, pass the test and be escaped as a control character.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          const int length = std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                           static_cast<unsigned>(static_cast<unsigned char>(c)));
          if (length > 0) quoted.append(escaped, static_cast<std::size_t>(length));
        } else {
          quoted += c;
        }
    }
  }
  return quoted + '"';
}

// The file's URI: file:// and the absolute path, escaped as RFC 3986 says.
std::string uriOf(const std::string& file) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Works byte by byte, so a character of several bytes gives several escapes: a space becomes
  // %20, é (0xC3 0xA9) becomes %C3%A9. The '/' stays plain, as it separates the path's parts.
  for (const char c : absolutePath(file)) {
    // Unsigned, so that u >> 4 is an index from 0 to 15 into kHex for bytes from 0x80 too.
    const unsigned char u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[u >> 4];
      uri += kHex[u & 15];
    }
  }
  return uri;
}

// The tool's home page: the one configured, else the manual's page of the
// prefix the program runs from (<prefix>/bin/mmlib-format-check).
std::string informationUri() {
  constexpr const char* kConfigured = MMLIB_FORMAT_CHECK_INFORMATION_URI;
  // A configured address is returned as it stands, without the escaping that uriOf gives a path.
  if (kConfigured[0] != '\0') return kConfigured;
  std::error_code failed;
  // With an error_code the call reports a failure instead of throwing, so a system without /proc
  // falls back to /usr/local and the log is still written.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  const std::filesystem::path prefix =
      failed ? std::filesystem::path("/usr/local") : program.parent_path().parent_path();
  return uriOf((prefix / "share/doc/MMLib/html/format_checks.html").string());
}

// A rule of the log: its name, what it finds, why it matters.
struct SarifRule {
  // Plain pointers, not owned: the texts must outlive the rules, as string literals do.
  const char* rule;
  const char* text;
  const char* help;
};

// Every problem of the dialect, then the checker's own: a NOLINT block
// without its partner.
std::vector<SarifRule> rulesOfTheLog() {
  const std::vector<const mmlib::format_internal::ProblemRule*> problems = reportedProblems();
  std::vector<SarifRule> rules(problems.size());
  std::transform(problems.begin(), problems.end(), rules.begin(),
                 [](const mmlib::format_internal::ProblemRule* problem) {
                   return SarifRule{problem->rule, problem->text, problem->help};
                 });
  // Appended last, so the problems keep the indexes they have in reportedProblems() and this
  // rule's index equals their number.
  rules.push_back(SarifRule{
      kUnmatchedNolintRule, "a NOLINT block's begin without its end, or an end without its begin",
      "A NOLINT block's end comment closes the last begin comment still open that names the same "
      "checks; a block without both ends suppresses nothing, as in clang-tidy. Name the same "
      "checks in both, or remove the one left over."});
  return rules;
}

// Writes only the elements of the rules array; the caller writes its brackets. The separator goes
// before each element, so no comma follows the last one, which JSON forbids. The help text serves
// as both fullDescription and help.
void writeRules(std::ostream& out, const std::vector<SarifRule>& rules) {
  for (std::size_t i = 0; i < rules.size(); ++i) {
    out << (i == 0 ? "\n" : ",\n") << "        {\"id\": "
        << json(std::string(kCheckName) + '/' + rules[i].rule)
        << ", \"name\": " << json(rules[i].rule)
        << ",\n         \"shortDescription\": {\"text\": " << json(rules[i].text) << "},"
        << "\n         \"fullDescription\": {\"text\": " << json(rules[i].help) << "},"
        << "\n         \"help\": {\"text\": " << json(rules[i].help) << "}}";
  }
}

}  // namespace

// Hashes the rule, the call's text and the occurrence, but neither file nor line, so a finding
// keeps its fingerprint when lines are added above it. Changing the fields, their order or the
// hash changes the fingerprints, and those stored from earlier runs no longer match.
std::string fingerprintOf(const Finding& finding, unsigned occurrence) {
  // FNV-1a, 64 bits: stable across runs and machines.
  std::uint64_t hash = 14695981039346656037ULL;
  // Each text is closed by a separator, so that where one ends counts: without it "ab" then "c"
  // would hash like "a" then "bc".
  auto add = [&hash](const std::string& text) {
    for (const char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ULL;
    }
    hash ^= 0xFF;  // a separator no text holds
    hash *= 1099511628211ULL;
  };
  add(finding.rule);
  add(finding.callText);
  add(std::to_string(occurrence));
  // Sixteen digits and the NUL; the format pads with zeros, so every fingerprint has the same
  // length.
  char hex[17];
  const int length =
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(hex, length > 0 ? static_cast<std::size_t>(length) : 0);
}

void writeSarif(std::ostream& out, const std::vector<SarifResult>& results,
                const std::vector<std::string>& failures,
                const std::vector<std::string>& partlyParsed) {
  // One list serves both the rules array and the search for ruleIndex below, so an index always
  // points at the rule as written.
  const std::vector<SarifRule> names = rulesOfTheLog();
  out << "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
         "  \"version\": \"2.1.0\",\n  \"runs\": [{\n    \"tool\": {\"driver\": {\n"
         "      \"name\": \"mmlib-format-check\",\n"
         "      \"version\": " << json(MMLIB_FORMAT_CHECK_VERSION) << ",\n"
         "      \"informationUri\": " << json(informationUri()) << ",\n"
         "      \"rules\": [";
  writeRules(out, names);
  out << "\n      ]\n    }},\n    \"invocations\": [{\"executionSuccessful\": "
      << (failures.empty() ? "true" : "false") << ", \"toolExecutionNotifications\": [";
  // Counts over both loops below, so that a warning after an error gets its comma, and an empty
  // list closes on the same line.
  std::size_t written = 0;
  // `text` is a copy because its trailing newlines are cut off. `level` is written without
  // escaping, so it has to be a plain word.
  const auto notify = [&](const char* level, std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    out << (written++ == 0 ? "\n" : ",\n") << "      {\"level\": \"" << level
        << "\", \"message\": {\"text\": " << json(text) << "}}";
  };
  for (const std::string& failure : failures) notify("error", failure);
  for (const std::string& partial : partlyParsed) notify("warning", partial);
  // The columnKind has to agree with codePointColumn, which turns the byte column into code
  // points: in "é = x" the x is at byte column 6 and is written as column 5.
  out << (written == 0 ? "]}],\n" : "\n    ]}],\n")
      << "    \"columnKind\": \"unicodeCodePoints\",\n    \"results\": [";
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Dereferenced unchecked: every result must have its finding set, and that finding must live
    // until the log is written.
    const Finding& finding = *results[i].finding;
    std::size_t ruleIndex = 0;
    while (ruleIndex < names.size() && finding.rule != names[ruleIndex].rule) ++ruleIndex;
    out << (i == 0 ? "\n" : ",\n") << "      {\"ruleId\": "
        << json(std::string(kCheckName) + '/' + finding.rule);
    // A rule that is not in the list leaves ruleIndex at names.size(); the index is then left out
    // and ruleId alone names the rule.
    if (ruleIndex < names.size()) out << ", \"ruleIndex\": " << ruleIndex;
    out << ", \"level\": " << (finding.severity == Severity::kError ? "\"error\"" : "\"warning\"")
        << ",\n       \"message\": {\"text\": "
        << json(finding.message + (finding.note.empty() ? "" : " (" + finding.note + ")")) << "},\n"
        << "       \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": "
        << json(uriOf(finding.position.file)) << "}, \"region\": {\"startLine\": "
        << finding.position.line << ", \"startColumn\": "
        << codePointColumn(finding.sourceLine, finding.position.column) << "}}}],\n"
        << "       \"partialFingerprints\": {\"mmlibFormatCall/v1\": "
        << json(results[i].fingerprint) << "}";
    // Left out when empty, as it is for a run without a baseline.
    if (!results[i].baselineState.empty())
      out << ",\n       \"baselineState\": " << json(results[i].baselineState);
    out << "}";
  }
  out << "\n    ]\n  }]\n}\n";
}

}  // namespace mmlib_format_check
