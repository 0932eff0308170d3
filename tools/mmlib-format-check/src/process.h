// process.h: runs a program directly (no shell) and takes what it writes.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_PROCESS_H
#define MMLIB_FORMAT_CHECK_PROCESS_H

#include <string>
#include <vector>

namespace mmlib_format_check {

struct ProcessOutput {
  int status = -1;  // the exit status; -1 when it could not be run or was killed
  std::string out;
  std::string err;
};

// Runs `argv` (argv[0] looked up on PATH when it is a bare name, as a build
// runs its compiler) with standard input from /dev/null and both outputs
// read to their ends. Never through a shell: the arguments are passed as
// they are. Thread-safe.
ProcessOutput runProgram(const std::vector<std::string>& argv);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_PROCESS_H
