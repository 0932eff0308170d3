// build_directory_paths.h: paths under a build directory, spelled apart from it for the cache.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_BUILD_DIRECTORY_PATHS_H
#define MMLIB_FORMAT_CHECK_BUILD_DIRECTORY_PATHS_H

#include <string>
#include <string_view>

namespace mmlib_format_check {

// `text` (a path, or an option with its path joined: "-I/b/include",
// "--sysroot=/b/root") with a path under `directory` (the build's, absolute)
// spelled with a mark in its place, so that two build directories of one
// tree, whose generated headers (-I<build>/include) and findings in them
// differ only by where they stand, share the cache's records. A path
// elsewhere, or a directory that is the root, is left as it is.
std::string relocated(std::string_view text, std::string_view directory);

// `text` as relocated() spelled it, the mark replaced by `directory`.
std::string restored(std::string_view text, std::string_view directory);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_BUILD_DIRECTORY_PATHS_H
