// fixes_yaml_writer.h: --export-fixes: the findings and their certain fixes as clang-tidy's YAML.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_FIXES_YAML_WRITER_H
#define MMLIB_FORMAT_CHECK_FIXES_YAML_WRITER_H

#include <ostream>
#include <string>
#include <vector>

#include "finding.h"

namespace mmlib_format_check {

struct ExportedFinding {
  const Finding* finding = nullptr;
  const Edit* edit = nullptr;  // its certain fix; null when none
};

// Writes clang-tidy's export format (a TranslationUnitDiagnostics document:
// MainSourceFile, then Diagnostics, each named mmlib-format, with its
// message, file, offset and replacements), which clang-apply-replacements
// reads. Paths are absolute, offsets in bytes.
void writeFixesYaml(std::ostream& out, const std::string& mainSourceFile,
                    const std::vector<ExportedFinding>& findings);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FIXES_YAML_WRITER_H
