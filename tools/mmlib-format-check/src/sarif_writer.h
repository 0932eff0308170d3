// sarif_writer.h: --format=sarif: the findings as one SARIF 2.1.0 log.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SARIF_WRITER_H
#define MMLIB_FORMAT_CHECK_SARIF_WRITER_H

#include <ostream>
#include <string>
#include <vector>

#include "finding.h"

namespace mmlib_format_check {

struct SarifResult {
  const Finding* finding = nullptr;
  // "new" or "unchanged" when the run compares with a baseline; else empty.
  std::string baselineState;
  // Knows the finding again after its lines move: its problem, its call's
  // text and which of the file's equal findings it is.
  std::string fingerprint;
};

// One run of the tool: its name, version, home and rules (every problem,
// with its description and help), a result per finding with its rule,
// level, message and place (the line, and the column in Unicode code
// points, as the run declares), and its invocation: successful unless a
// unit could not be checked, each such unit's errors (`failures`) then an
// error notification, so that a reader of the log alone knows that the
// results are not the whole tree's; each unit that clang parsed only in part
// (`partlyParsed`: what the run said of it, clang's errors included) a
// warning notification, the run still successful.
void writeSarif(std::ostream& out, const std::vector<SarifResult>& results,
                const std::vector<std::string>& failures,
                const std::vector<std::string>& partlyParsed);

// The partial fingerprint of a finding, the `occurrence`-th (from 0) of the
// equal ones of its file.
std::string fingerprintOf(const Finding& finding, unsigned occurrence);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SARIF_WRITER_H
