// fixes_yaml_writer.cpp: the definitions of what fixes_yaml_writer.h declares.
// SPDX-License-Identifier: MIT
#include "fixes_yaml_writer.h"

#include "problem_names.h"
#include "source_path.h"

namespace mmlib_format_check {
namespace {

// A YAML single-quoted scalar: only the quote itself is escaped, doubled; a
// line break would fold, so it is written as YAML reads one back.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'')
      out += "''";
    else if (c == '\n')
      out += "\n\n";
    else
      out += c;
  }
  return out + '\'';
}

}  // namespace

void writeFixesYaml(std::ostream& out, const std::string& mainSourceFile,
                    const std::vector<ExportedFinding>& findings) {
  out << "---\nMainSourceFile:  " << quoted(absolutePath(mainSourceFile)) << "\nDiagnostics:\n";
  if (findings.empty()) out << "  []\n";
  for (const ExportedFinding& exported : findings) {
    const Finding& finding = *exported.finding;
    out << "  - DiagnosticName:  " << kCheckName << "\n"
        << "    DiagnosticMessage:\n"
        << "      Message:         " << quoted(finding.message) << "\n"
        << "      FilePath:        " << quoted(absolutePath(finding.position.file)) << "\n"
        << "      FileOffset:      " << finding.position.offset << "\n"
        << "      Replacements:";
    if (exported.edit == nullptr) {
      out << "    []\n";
    } else {
      out << "\n        - FilePath:        " << quoted(absolutePath(exported.edit->file)) << "\n"
          << "          Offset:          " << exported.edit->offset << "\n"
          << "          Length:          " << exported.edit->length << "\n"
          << "          ReplacementText: " << quoted(exported.edit->replacement) << "\n";
    }
    out << "    Level:           " << (finding.severity == Severity::kError ? "Error" : "Warning")
        << "\n";
  }
  out << "...\n";
}

}  // namespace mmlib_format_check
