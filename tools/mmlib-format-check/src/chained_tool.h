// chained_tool.h: another tool that a build runs on each source, run after the check.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CHAINED_TOOL_H
#define MMLIB_FORMAT_CHECK_CHAINED_TOOL_H

#include <string>
#include <vector>

namespace mmlib_format_check {

// A build runs one tool per source as its CXX_CLANG_TIDY; when a target had
// one already (clang-tidy), the checker runs it after its own check, as the
// build would have: `<tool>... <extra> <sources> -- <command>`, where
// `extra` are the --extra-arg-before= and --extra-arg= options the build
// gave (CMake appends them for the tool it runs), `before` and `after` their
// values. What the tool writes is passed on, to the same streams. Returns its
// exit status, 2 when it could not be run (said on standard error).
int runChainedTool(const std::vector<std::string>& tool, const std::vector<std::string>& before,
                   const std::vector<std::string>& after, const std::vector<std::string>& sources,
                   const std::vector<std::string>& command);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CHAINED_TOOL_H
