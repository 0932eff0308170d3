// source_path.h: file names as the checker prints them, normalised once.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SOURCE_PATH_H
#define MMLIB_FORMAT_CHECK_SOURCE_PATH_H

#include <string>

namespace mmlib_format_check {

// `name` as a compiler run here would print it, normalised (no "./", no
// "a/../b"): absolute where the compile command names it so (CMake's
// databases), else relative to the checker's current directory, so that the
// path opens from where the checker ran. A relative `name` is resolved
// against `directory`, the compile command's working directory.
std::string normalisedPath(const std::string& name, const std::string& directory);

// `path` as an absolute, normalised path.
std::string absolutePath(const std::string& path);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SOURCE_PATH_H
