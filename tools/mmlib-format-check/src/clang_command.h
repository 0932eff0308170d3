// clang_command.h: a build's compile commands made into the command lines libclang parses.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CLANG_COMMAND_H
#define MMLIB_FORMAT_CHECK_CLANG_COMMAND_H

#include <string>
#include <vector>

#include "compile_database.h"

namespace mmlib_format_check {

struct ClangSetup {
  // The driver of the clang that libclang is ("/usr/lib/llvm-16/bin/clang"),
  // asked which options it knows; empty or missing: every option is kept.
  std::string driver;
  // clang's resource directory (its stddef.h and the like); empty for
  // libclang's own guess.
  std::string resourceDirectory;
  // --query-driver's globs: the compilers outside the system's directories
  // that may be run (see CompilerTrust).
  std::vector<std::string> queryDrivers;
  // Where what the compilers said is kept between runs (the result
  // cache's directory); empty: they are asked each run.
  std::string cacheDirectory;
};

// Rewrites each command's arguments, as a compiler ran them, into what
// libclang parses for the same meaning:
// - a command whose file is neither C nor C++ (assembler, Objective-C: see
//   sourceLanguageOf) is left out, and named in `notes`; so is a record of
//   clang's front end beside its driver's, and one alone is read as the
//   driver command it stands for (see readCc1Records);
// - the options clang's driver refuses are dropped (g++'s -fno-gnu-unique,
//   -fipa-pta...), each named once in `notes`; an option of the front end
//   and its value (-Xclang -include-pch -Xclang <file>) are one option;
// - the standard is the one the build's compiler uses for the command's
//   language, asked of the compiler when CompilerTrust lets it run (each
//   compiler not run named once in `notes`: its units are parsed with their
//   own options and clang's defaults) (its default when the command names none, g++'s -std=c++23 as
//   clang's c++2b, a .c file of g++ -x c++ as C++); a cross compiler's
//   target becomes clang's --target, and GCC's own system headers stand
//   where clang would look for its own, clang's built-in headers in place
//   of GCC's;
// - a precompiled header is never read: clang's (-include-pch) is dropped,
//   and GCC's (the pch.h.gch beside an -include pch.h) is passed by, so that
//   the header itself is parsed, as the compiler would without it;
// - no plugin is loaded (-fplugin=, -Xclang -load: code a database names);
// - a command that compiles several sources at once is parsed for its
//   entry's file alone;
// - outputs and dependency files are left alone, warnings are off (the
//   build's -Werror cannot stop a check), a class object passed to "..."
//   (which g++ compiles) is let through to be reported, and the gate's own
//   compile-time check is off so that a wrong gated call is reported rather
//   than stopping the unit.
// Definitions, include directories, -include, --sysroot, -m32/-m64,
// -funsigned-char, -fshort-wchar and the like are kept as they are.
void prepareCommands(std::vector<CompileCommand>& commands, const ClangSetup& setup,
                     std::vector<std::string>& notes);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CLANG_COMMAND_H
