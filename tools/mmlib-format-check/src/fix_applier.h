// fix_applier.h: --fix: the edits of a run written into their files.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_FIX_APPLIER_H
#define MMLIB_FORMAT_CHECK_FIX_APPLIER_H

#include <string>
#include <vector>

#include "finding.h"

namespace mmlib_format_check {

// Applies `edits` (several may name the same place: each is made once).
// Returns false, with the reason in `error`, when a file cannot be
// rewritten or an edit does not fit it; the files already written stay so.
bool applyEdits(std::vector<Edit> edits, std::string& error);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FIX_APPLIER_H
