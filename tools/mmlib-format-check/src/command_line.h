// command_line.h: the checker's command line, in clang-tidy's style.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_COMMAND_LINE_H
#define MMLIB_FORMAT_CHECK_COMMAND_LINE_H

#include <string>
#include <vector>

namespace mmlib_format_check {

enum class OutputFormat { kText, kSarif };

struct CommandLine {
  std::string buildDirectory;
  std::vector<std::string> files;
  unsigned jobs = 0;  // 0: one per processor
  bool fix = false;
  // Also report the calls whose format is not a literal but that pass
  // arguments (-Wformat-nonliteral's warning).
  bool nonLiteral = false;
  // Say more on standard error: what the run left out and why.
  bool verbose = false;
  OutputFormat format = OutputFormat::kText;
  std::string exportFixes;     // --export-fixes=FILE: clang-tidy's YAML of the fixes
  std::string baseline;        // --baseline=FILE: the known findings, not reported
  std::string writeBaseline;   // --write-baseline=FILE: record today's findings there
  std::string cacheDirectory;  // --cache-dir=DIR: the result cache's directory
  std::string cacheMaxSize;    // --cache-max-size=SIZE: its bound, as written
  bool noCache = false;        // --no-cache: neither read nor write a cache
  // --parse-errors=error: a unit clang parses only in part makes the run
  // fail (status 2), as one it cannot check; by default it is a warning.
  bool parseErrorsFail = false;
  // clang-tidy's form `<source>... -- <compiler> <arguments>`, as a build runs
  // the checker on each source it compiles: the command after "--", for
  // which no database is read.
  std::vector<std::string> fixedCommand;
  // --extra-arg-before=ARG, --extra-arg=ARG: added to each command, as
  // clang-tidy adds them.
  std::vector<std::string> extraArgsBefore;
  std::vector<std::string> extraArgs;
  // --then-run=WORD, one per word: the tool (and its options) that the
  // target ran as its CXX_CLANG_TIDY before the check took that place, run
  // after the check on the same sources and command.
  std::vector<std::string> thenRun;
  // --query-driver=GLOB[,GLOB...]: compilers outside the system's
  // directories that may be run to ask what they know (see CompilerTrust).
  std::vector<std::string> queryDrivers;
  bool help = false;
  bool version = false;
};

// Parses argv; false with the reason in `error` for a command line that
// cannot be run.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& parsed, std::string& error);

// The text of --help.
std::string usage();

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_COMMAND_LINE_H
