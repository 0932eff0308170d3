// command_line.cpp: the definitions of what command_line.h declares.
// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace mmlib_format_check {

namespace {

// The value of option `name` at argv[i]: what follows "name=" or "-jN" in
// the same argument, or the next argument. Nothing when `argument` is not
// that option; an empty value with `error` set when it lacks one.
std::optional<std::string> optionValue(std::string_view name, int argc, const char* const* argv,
                                       int& i, std::string& error) {
  const std::string_view argument = argv[i];
  // A separate value is taken whatever it looks like, so "-p -v" reads "-v" as the directory.
  // Moving i, the caller's own index, past the value keeps parseCommandLine from reading it again
  // as an option or a file.
  if (argument == name) {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      // An empty string, not nullopt, tells the caller that the option was recognised. With
      // nullopt the argument would fall through to the "unknown option" message, which would
      // replace this error.
      return std::string();
    }
    return std::string(argv[++i]);
  }
  if (argument.substr(0, name.size()) != name || argument.size() == name.size())
    return std::nullopt;
  // At least one character is left here, so front() is valid. "--format=text" leaves "=text" and
  // gives "text"; "-j8" leaves "8", which is the value as it stands. "--extra-arg-before=x" tried
  // as "--extra-arg" leaves "-before=x" and is turned down, so an option whose name begins
  // another's does not take its arguments.
  std::string_view rest = argument.substr(name.size());
  if (rest.front() == '=')
    rest.remove_prefix(1);
  else if (name != "-j")
    return std::nullopt;  // -p needs its '=' or a space
  // "--format=" gives an empty value with no error set, unlike a missing one: a caller that
  // refuses an empty value has to test for it itself.
  return std::string(rest);
}

// Writes jobs only on success, so that after an error it keeps the value it had.
bool parseJobs(const std::string& value, unsigned& jobs, std::string& error) {
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(value.c_str(), &end, 10);
  // Each test stops something strtoul lets by: an empty value yields 0 with end at the terminating
  // null, "8x" leaves end at the x, and "-1" wraps round to a huge number that the upper bound
  // refuses, as it does the maximum returned for a number too large. 0 is refused as well: one job
  // per processor is asked for by leaving -j out.
  if (value.empty() || *end != '\0' || parsed == 0 || parsed > 1024) {
    error = "-j needs a number of jobs from 1 to 1024, not '" + value + "'";
    return false;
  }
  jobs = static_cast<unsigned>(parsed);
  return true;
}

// A flag that takes no value: true when `argument` is one, set in `parsed`.
bool readFlag(std::string_view argument, CommandLine& parsed) {
  // Flags match whole arguments, so "--fix=1" is none of them and ends as an unknown option. A
  // flag only switches its field on, so repeating flags or changing their order makes no
  // difference.
  if (argument == "--help" || argument == "-h") {
    parsed.help = true;
  } else if (argument == "--version") {
    parsed.version = true;
  } else if (argument == "--fix") {
    parsed.fix = true;
  } else if (argument == "--non-literal") {
    parsed.nonLiteral = true;
  } else if (argument == "--verbose" || argument == "-v") {
    parsed.verbose = true;
  } else if (argument == "--no-cache") {
    parsed.noCache = true;
  } else {
    return false;
  }
  return true;
}

// An option with a value at argv[i] that says what the run writes and what
// it leaves out: true when it is one (its value read, or `error` set).
bool readOutputOption(int argc, const char* const* argv, int& i, CommandLine& parsed,
                      std::string& error) {
  // An optionValue call that does not match leaves i and error as they were, so the names can be
  // tried one after another. An optional holding an empty string still counts as true: an option
  // lacking its value enters its own branch, and the function returns true with error set.
  if (std::optional<std::string> format = optionValue("--format", argc, argv, i, error)) {
    // When the value is missing, *format is empty and error already says so; the error.empty()
    // test keeps that message from being replaced by one about ''. Given twice, the last format
    // wins.
    if (*format == "sarif")
      parsed.format = OutputFormat::kSarif;
    else if (*format == "text")
      parsed.format = OutputFormat::kText;
    else if (error.empty())
      error = "--format takes text or sarif, not '" + *format + "'";
  } else if (std::optional<std::string> fixes =
                 optionValue("--export-fixes", argc, argv, i, error)) {
    parsed.exportFixes = *fixes;
  } else if (std::optional<std::string> toWrite =
                 optionValue("--write-baseline", argc, argv, i, error)) {
    // Whether this may stand beside --baseline is settled in parseCommandLine once the arguments
    // are read, so the two are caught in either order.
    parsed.writeBaseline = *toWrite;
  } else if (std::optional<std::string> known = optionValue("--baseline", argc, argv, i, error)) {
    parsed.baseline = *known;
  } else if (std::optional<std::string> parseErrors =
                 optionValue("--parse-errors", argc, argv, i, error)) {
    // Both words assign the field, so a later "--parse-errors=warning" undoes an earlier
    // "--parse-errors=error".
    if (*parseErrors == "error")
      parsed.parseErrorsFail = true;
    else if (*parseErrors == "warning")
      parsed.parseErrorsFail = false;
    else if (error.empty())
      error = "--parse-errors takes warning or error, not '" + *parseErrors + "'";
  } else {
    return false;
  }
  return true;
}

// An option with a value at argv[i] that says how the units are read and
// checked: the cache, the compilers, the commands, the jobs.
bool readCheckOption(int argc, const char* const* argv, int& i, CommandLine& parsed,
                     std::string& error) {
  if (std::optional<std::string> cache = optionValue("--cache-dir", argc, argv, i, error)) {
    parsed.cacheDirectory = *cache;
    // An empty cacheDirectory is also what an option not given leaves, so "--cache-dir=" is
    // refused here rather than passing for the default.
    if (cache->empty() && error.empty()) error = "--cache-dir needs a directory";
  } else if (std::optional<std::string> bound =
                 optionValue("--cache-max-size", argc, argv, i, error)) {
    // The bound stays text: only its presence is checked here, not whether it reads as a size.
    parsed.cacheMaxSize = *bound;
    if (bound->empty() && error.empty()) error = "--cache-max-size needs a size";
  } else if (std::optional<std::string> globs =
                 optionValue("--query-driver", argc, argv, i, error)) {
    // Splits at commas and skips empty pieces. For "/a/g++,/b/g++" (13 characters) the first comma
    // is at 6, so 0 to 6 is stored and begin becomes 7; no comma follows, min turns npos into 13,
    // the rest is stored, and begin becomes 14, which ends the loop.
    for (std::size_t begin = 0; begin <= globs->size();) {
      const std::size_t end = std::min(globs->find(',', begin), globs->size());
      if (end > begin) parsed.queryDrivers.push_back(globs->substr(begin, end - begin));
      begin = end + 1;
    }
  } else if (std::optional<std::string> directory = optionValue("-p", argc, argv, i, error)) {
    parsed.buildDirectory = *directory;
  } else if (std::optional<std::string> before =
                 optionValue("--extra-arg-before", argc, argv, i, error)) {
    // Repeating this option or --extra-arg adds one more argument, in command-line order, where -p
    // and --format keep the last value given.
    parsed.extraArgsBefore.push_back(*before);
  } else if (std::optional<std::string> after = optionValue("--extra-arg", argc, argv, i, error)) {
    parsed.extraArgs.push_back(*after);
  } else if (std::optional<std::string> word = optionValue("--then-run", argc, argv, i, error)) {
    // One option carries one word and nothing splits it, so a word with spaces stays whole. Only
    // the '=' after the name is removed: "--then-run=-checks=*" gives "-checks=*".
    parsed.thenRun.push_back(*word);
  } else if (std::optional<std::string> jobs = optionValue("-j", argc, argv, i, error)) {
    // After a missing value, parseJobs would replace "-j needs a value" with its own message about
    // ''.
    if (error.empty()) parseJobs(*jobs, parsed.jobs, error);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Reads the arguments first and checks which go together only afterwards, so options may come in
// any order before "--". On false, parsed holds whatever was read up to the error and should not
// be used.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& parsed, std::string& error) {
  for (int i = 1; i < argc && error.empty(); ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      // What follows "--" is copied word for word and the loop ends, so the compiler's own options
      // are not read as the checker's.
      parsed.fixedCommand.assign(argv + i + 1, argv + argc);
      if (parsed.fixedCommand.empty()) error = "'--' needs the compile command after it";
      break;
    }
    // The || stops at the reader that recognises the argument. That reader returns true for a bad
    // value too; the loop's test of error then ends the reading.
    if (readFlag(argument, parsed) || readOutputOption(argc, argv, i, parsed, error) ||
        readCheckOption(argc, argv, i, parsed, error))
      continue;
    // A lone "-" and an empty argument fail this test and are kept as file names.
    if (argument.size() > 1 && argument[0] == '-')
      error = "unknown option '" + std::string(argument) + "' (see --help)";
    else
      parsed.files.emplace_back(argument);
  }
  // --help and --version need no commands, so they are let off this check. The checks from here on
  // test error.empty() first, so that the first problem found is the one reported.
  if (error.empty() && !parsed.help && !parsed.version && parsed.buildDirectory.empty() &&
      parsed.fixedCommand.empty())
    error = "no build directory: name the one holding compile_commands.json with -p <dir>, or "
            "give the compile command after '--'";
  // Past this check, a command line without --help or --version has exactly one source of
  // commands: the build directory or the command after "--".
  if (error.empty() && !parsed.buildDirectory.empty() && !parsed.fixedCommand.empty())
    error = "-p and a compile command after '--' exclude each other: the commands come from one "
            "of them";
  // --then-run with -p ends here as well, since -p leaves fixedCommand empty and there is no
  // single command to hand over.
  if (error.empty() && !parsed.thenRun.empty() && parsed.fixedCommand.empty())
    error = "--then-run needs the compile command after '--', which it hands the tool";
  if (error.empty() && !parsed.baseline.empty() && !parsed.writeBaseline.empty())
    error = "--baseline and --write-baseline exclude each other: write a baseline, then check "
            "against it";
  return error.empty();
}

std::string usage() {
  // The text holds sequences such as %I64u and %s as they are, so it must be printed as data, not
  // passed as a printf format. The option values named in it repeat those tested in the readers
  // above: change both together.
  return "Usage: mmlib-format-check -p <build directory> [options] [<source file>...]\n"
         "       mmlib-format-check [options] <source file>... -- <compile command>\n"
         "\n"
         "Checks the format and arguments of every call of an MMDebug message method\n"
         "(mmdebug, mmerror, mmDebug, mmError, DebugMM) whose format is a string literal\n"
         "or a constant initialised with one, as the channel rewrites the format and the\n"
         "C library then reads it, in each instantiation of a template too; a format that\n"
         "is not one, with no argument after it, is an error (non-literal-format, as\n"
         "-Wformat-security). Each file is parsed with its command from\n"
         "<build directory>/compile_commands.json, every file there when none is named,\n"
         "as the build's compiler reads it: its standard, its target and system headers\n"
         "(a cross compiler's too); the options that clang refuses (g++'s\n"
         "-fno-gnu-unique...) are dropped, as clang's driver says\n"
         "(MMLIB_FORMAT_CHECK_CLANG names another clang driver than the configured one).\n"
         "After '--', the compile command of the files named, run in the current\n"
         "directory, as clang-tidy takes it and as CMake's CXX_CLANG_TIDY passes it\n"
         "(mmlib_check_formats() runs it so on each source as it compiles).\n"
         "Units neither C nor C++ (assembler...) are left out. A compiler is run to ask\n"
         "only when it resolves into /usr/bin, /usr/local/bin or /bin, or --query-driver\n"
         "names it; any other is not run, and its units are parsed with their own\n"
         "options and clang's defaults (said under --verbose).\n"
         "\n"
         "Options:\n"
         "  -p <dir>     the build directory holding compile_commands.json\n"
         "  -j <n>       check n files at once (default: one per processor)\n"
         "  --extra-arg=<arg>, --extra-arg-before=<arg>\n"
         "               add <arg> at the end, or right after the compiler, of each\n"
         "               command (--driver-mode=..., clang-tidy's, is not needed)\n"
         "  --then-run=<word>\n"
         "               with '--': after the check, run the tool whose command these\n"
         "               words make, with the same extra arguments, files and command\n"
         "               (the target's own CXX_CLANG_TIDY, which the check takes the\n"
         "               place of); the exit status is the check's, else the tool's\n"
         "  --fix        rewrite in place the Windows forms whose standard spelling is\n"
         "               certain (\"%I64u\" to \"%llu\"...), where written in one literal,\n"
         "               and pass a lone format that is not a literal through \"%s\"\n"
         "  --export-fixes=<file>\n"
         "               write the findings reported (with --baseline, the new ones)\n"
         "               and their certain fixes as clang-tidy's YAML, for\n"
         "               clang-apply-replacements\n"
         "  --format=text|sarif\n"
         "               the findings as a compiler prints them (default), or as one\n"
         "               SARIF 2.1.0 log on standard output\n"
         "  --write-baseline=<file>\n"
         "               record today's findings in <file> (by file, problem and call)\n"
         "               and exit 0: the known findings of a tree being adopted\n"
         "  --baseline=<file>\n"
         "               report and fail on the findings that <file> does not record\n"
         "  --parse-errors=warning|error\n"
         "               a unit that clang cannot parse all of (C++ that the build's\n"
         "               compiler reads and this clang does not): a warning with\n"
         "               clang's errors, its readable calls checked (default), or\n"
         "               an error that makes the exit status 2\n"
         "  --non-literal\n"
         "               also warn on a format that is not a literal with arguments\n"
         "               after it, which nothing checks before it runs\n"
         "  --cache-dir=<dir>\n"
         "               keep each file's findings in <dir> (default:\n"
         "               MMLIB_FORMAT_CHECK_CACHE_DIR, else\n"
         "               $XDG_CACHE_HOME/mmlib-format-check, else\n"
         "               ~/.cache/mmlib-format-check): a file whose command and every\n"
         "               file it reads are unchanged is not parsed again; the system\n"
         "               headers files open with are kept there precompiled, and what\n"
         "               each compiler says of its defaults\n"
         "  --cache-max-size=<size>\n"
         "               the cache's bound, oldest entries evicted first: bytes, or\n"
         "               with K, M or G; 0 for none (default:\n"
         "               MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE, else 1G)\n"
         "  --no-cache   neither read nor write the cache\n"
         "  --query-driver=<glob>[,<glob>...]\n"
         "               also run the compilers whose paths match a glob, as clangd's\n"
         "               option (\"/opt/gcc-*/bin/g++\", \"/home/me/x-tools/*\")\n"
         "  -v, --verbose\n"
         "               also say what was left out: options clang refuses, units\n"
         "               neither C nor C++, compilers not run, suppressions that\n"
         "               suppress nothing, baseline entries no longer found; and\n"
         "               each file's cache hit or miss\n"
         "  --help       this text\n"
         "  --version    the version of libMMLib this checker belongs to\n"
         "\n"
         "A call is right on purpose: mark it // NOLINT(mmlib-format) on its line, or\n"
         "// NOLINTNEXTLINE(mmlib-format) on the line before (a bare NOLINT, lists and\n"
         "globs such as NOLINT(mmlib-*) as clang-tidy reads them).\n"
         "\n"
         "Exit status: 0 nothing wrong (warnings aside), 1 an error found,\n"
         "2 cannot run (no database, a command libclang refuses, a file clang\n"
         "cannot parse all of under --parse-errors=error).\n";
}

}  // namespace mmlib_format_check
