// cache_key.h: what a unit's cached findings are keyed on: the checker, the command, the main file.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CACHE_KEY_H
#define MMLIB_FORMAT_CHECK_CACHE_KEY_H

#include <string>
#include <vector>

#include "compile_database.h"
#include "content_hash.h"

namespace mmlib_format_check {

// The arguments of a prepared command (prepareCommands, clang_command.h)
// that change what the parse reads or means, in their order: the working
// directory and the options that only name outputs (-dumpdir, the debug
// information's prefix maps...) left out, and the paths under the build
// directory relocated (build_directory_paths.h), so that two build
// directories of one tree share their entries. The directory is added back, as the
// arguments "-working-directory <dir>", where an argument names a path
// relative to it (an input, -I../include, -include config.h), since the
// same words then read other files.
std::vector<std::string> keyArguments(const CompileCommand& prepared);

// The key of a unit's manifest, as a compiler cache's direct mode keys
// one: `checker` (the checker's version, its program and libclang's),
// `environment` (the variables that add include directories), the
// command's key arguments and the digest of its main file.
Digest manifestKey(const Digest& checker, const std::string& environment,
                   const CompileCommand& prepared, const Digest& mainFile);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CACHE_KEY_H
