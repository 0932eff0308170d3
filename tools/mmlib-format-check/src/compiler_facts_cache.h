// compiler_facts_cache.h: what a compiler said of itself, kept between runs.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_COMPILER_FACTS_CACHE_H
#define MMLIB_FORMAT_CHECK_COMPILER_FACTS_CACHE_H

#include <optional>
#include <string>
#include <vector>

#include "compiler_defaults.h"

namespace mmlib_format_check {

// The facts that `query` (a compiler and the options that select what it
// says, see compilerFacts) gave, kept in `directory` (the result cache's)
// under a key of the query, the environment that adds include directories
// and the compiler's program as its file stands: its real path, size,
// modification time and inode, as a compiler cache knows a compiler by
// default. A reinstalled or rebuilt compiler is asked again. Every check
// of a build is a process of its own, and asking costs each one a compiler
// run (some ten milliseconds, most of what a check whose result is cached
// costs). An entry that does not read whole is not found; one is written
// whole to a file of its own, then renamed into place.
std::optional<CompilerFacts> loadCompilerFacts(const std::string& directory,
                                               const std::vector<std::string>& query);
void storeCompilerFacts(const std::string& directory, const std::vector<std::string>& query,
                        const CompilerFacts& facts);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_COMPILER_FACTS_CACHE_H
