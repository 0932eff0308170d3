// chained_tool.cpp: the definitions of what chained_tool.h declares.
// SPDX-License-Identifier: MIT
#include "chained_tool.h"

#include <algorithm>
#include <iostream>
#include <iterator>

#include "process.h"

namespace mmlib_format_check {

// Builds one argument list, runs it, and passes on the output once the run has returned, so the
// interleaving of the two streams is not kept. `tool` must hold at least the program's name, which
// the error message reads.
int runChainedTool(const std::vector<std::string>& tool, const std::vector<std::string>& before,
                   const std::vector<std::string>& after, const std::vector<std::string>& sources,
                   const std::vector<std::string>& command) {
  std::vector<std::string> argv = tool;
  // Appends to argv in place: `-Wall` in `before` becomes the single argument
  // `--extra-arg-before=-Wall`.
  auto prefixed = [&argv](const std::vector<std::string>& values, const std::string& option) {
    std::transform(values.begin(), values.end(), std::back_inserter(argv),
                   [&option](const std::string& value) { return option + value; });
  };
  prefixed(before, "--extra-arg-before=");
  prefixed(after, "--extra-arg=");
  argv.insert(argv.end(), sources.begin(), sources.end());
  argv.emplace_back("--");
  argv.insert(argv.end(), command.begin(), command.end());
  const ProcessOutput output = runProgram(argv);
  // Flushed so that it comes out ahead of the errors when both streams share a terminal.
  std::cout << output.out << std::flush;
  std::cerr << output.err;
  if (output.status < 0) {
    std::cerr << "mmlib-format-check: error: cannot run " << tool.front()
              << ", the target's other CXX_CLANG_TIDY\n";
    return 2;
  }
  return output.status;
}

}  // namespace mmlib_format_check
