// cc1_record.h: compile database entries that record clang's front end (-cc1) rather than its
// driver. SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CC1_RECORD_H
#define MMLIB_FORMAT_CHECK_CC1_RECORD_H

#include <string>
#include <vector>

#include "compile_database.h"

namespace mmlib_format_check {

// Bear records every program a build runs, clang's front end too when the
// driver starts it as a process of its own (`clang -cc1 ... -Eonly` for a
// -MM step). Such a record is left out when the same file has a driver's
// record (which is checked), each named in `notes`; a record that stands
// alone is rewritten as the driver command that means the same: its
// definitions, include directories (its system ones with -nostdinc), -x,
// standard and target (-triple) as the driver's options, every other option
// of the front end passed through -Xclang, its action (-Eonly, -emit-obj...)
// and outputs dropped.
void readCc1Records(std::vector<CompileCommand>& commands, std::vector<std::string>& notes);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CC1_RECORD_H
