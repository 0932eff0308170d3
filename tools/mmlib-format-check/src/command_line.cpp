#include "command_line.h"

#include <cstdlib>
#include <string_view>

namespace mmlib_format_check {

bool parseCommandLine(int argc, const char* const* argv, CommandLine& parsed, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The value of an option: the next argument, or what follows its "=".
    auto valueOf = [&](std::string_view name, std::string& value) {
      if (argument == name) {
        if (i + 1 >= argc) {
          error = std::string(name) + " needs a value";
          return false;
        }
        value = argv[++i];
        return true;
      }
      value = std::string(argument.substr(name.size() + 1));
      return true;
    };
    auto isOption = [&](std::string_view name) {
      return argument == name ||
             (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
              argument[name.size()] == '=');
    };
    std::string value;
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
    } else if (argument == "--version") {
      parsed.version = true;
    } else if (argument == "--fix") {
      parsed.fix = true;
    } else if (isOption("-p")) {
      if (!valueOf("-p", value)) return false;
      parsed.buildDirectory = value;
    } else if (isOption("-j") || (argument.size() > 2 && argument.substr(0, 2) == "-j")) {
      if (isOption("-j")) {
        if (!valueOf("-j", value)) return false;
      } else {
        value = std::string(argument.substr(2));
      }
      char* end = nullptr;
      const unsigned long jobs = std::strtoul(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || jobs == 0 || jobs > 1024) {
        error = "-j needs a number of jobs from 1 to 1024, not '" + value + "'";
        return false;
      }
      parsed.jobs = static_cast<unsigned>(jobs);
    } else if (argument.size() > 1 && argument[0] == '-') {
      error = "unknown option '" + std::string(argument) + "' (see --help)";
      return false;
    } else {
      parsed.files.emplace_back(argument);
    }
  }
  if (!parsed.help && !parsed.version && parsed.buildDirectory.empty()) {
    error = "no build directory: name the one holding compile_commands.json with -p <dir>";
    return false;
  }
  return true;
}

std::string usage() {
  return "Usage: mmlib-format-check -p <build directory> [options] [<source file>...]\n"
         "\n"
         "Checks the format and arguments of every call of an MMDebug message method\n"
         "(mmdebug, mmerror, mmDebug, mmError, DebugMM) whose format is a string literal,\n"
         "as the channel rewrites the format and the C library then reads it. Each file is\n"
         "parsed with its command from <build directory>/compile_commands.json, every file\n"
         "there when none is named.\n"
         "\n"
         "Options:\n"
         "  -p <dir>     the build directory holding compile_commands.json\n"
         "  -j <n>       check n files at once (default: one per processor)\n"
         "  --fix        rewrite in place the Windows forms whose standard spelling is\n"
         "               certain (\"%I64u\" to \"%llu\"...), where written in one literal\n"
         "  --help       this text\n"
         "  --version    the version of libMMLib this checker belongs to\n"
         "\n"
         "Exit status: 0 nothing wrong (warnings aside), 1 an error found,\n"
         "2 cannot run (no database, a file that does not parse).\n";
}

}  // namespace mmlib_format_check
