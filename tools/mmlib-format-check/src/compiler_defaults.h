// compiler_defaults.h: what a build's compiler says of a command: standard, target, system headers.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_COMPILER_DEFAULTS_H
#define MMLIB_FORMAT_CHECK_COMPILER_DEFAULTS_H

#include <string>
#include <vector>

namespace mmlib_format_check {

struct CompilerFacts {
  // The -std= option that stands for the standard the compiler uses for the
  // language with the command's own -std (or none): "-std=gnu++17" for
  // g++ 12's C++ with none, "-std=c++2b" for g++ 12's -std=c++23, which
  // clang 14 to 16 spell so, "-std=gnu17" for gcc 12's C. Empty when the
  // compiler could not be run or said nothing known.
  std::string standard;
  // What the compiler builds for, as `-dumpmachine` and `-v` say it:
  // "powerpc64-linux-gnu" for Debian's powerpc64-linux-gnu-g++.
  std::string target;
  // Its #include <...> directories in their order (a cross compiler's own
  // C++ library and C library headers).
  std::vector<std::string> systemIncludes;
  // GCC rather than clang: its system directories hold GCC's own built-in
  // headers, which clang's take the place of.
  bool gcc = false;
};

// The options of a command that change what its compiler says above:
// -std=, -ansi, -m32/-m64 and the like, --sysroot, -nostdinc.
std::vector<std::string> optionsThatSelect(const std::vector<std::string>& arguments);

// The facts of `compiler` run with `selecting` (see optionsThatSelect) for
// C++ (`cxx`) or C, from one run of `compiler <selecting> -x c++ -E -dM -v
// /dev/null` (-x c) per compiler, options and language for the process
// (thread-safe), kept in `cacheDirectory` (none when empty) for the next
// runs (compiler_facts_cache.h). The compiler is run directly, never
// through a shell.
CompilerFacts compilerFacts(const std::string& compiler, const std::vector<std::string>& selecting,
                            bool cxx, const std::string& cacheDirectory);

// Whether `directory` is one of GCC's own built-in header directories
// (<prefix>/lib/gcc[-cross]/<target>/<version>/include, include-fixed).
bool isGccBuiltinDirectory(const std::string& directory);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_COMPILER_DEFAULTS_H
