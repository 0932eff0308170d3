// refused_command.h: what the run says of a unit whose command libclang refuses whole.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_REFUSED_COMMAND_H
#define MMLIB_FORMAT_CHECK_REFUSED_COMMAND_H

#include <string>
#include <vector>

namespace mmlib_format_check {

// libclang hands back neither a unit nor a diagnostic when it refuses a
// command whole (error 4: a precompiled file it cannot read, and the like):
// the message for `file` names the error `status`, then clang's own errors,
// which `driver` (clang's driver of libclang's version) gives for
// `arguments` (the command as libclang was handed it, its compiler first,
// -fsyntax-only among them), run without a shell. Without a driver that
// runs, it says how to see them.
std::string refusedCommandReport(const std::string& file, int status, const std::string& driver,
                                 const std::vector<std::string>& arguments);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_REFUSED_COMMAND_H
