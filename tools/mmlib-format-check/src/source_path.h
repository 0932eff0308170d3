// source_path.h: file names as the checker prints them, normalised once.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_SOURCE_PATH_H
#define MMLIB_FORMAT_CHECK_SOURCE_PATH_H

#include <string>

namespace mmlib_format_check {

// `name` as the checker prints it: absolute and normalised (no "./", no
// "a/../b"), as clang-tidy prints paths, whether the compile command names
// the file absolute (CMake's databases) or relative to its `directory`
// (libclang names it absolute then too, as it runs the command there).
std::string normalisedPath(const std::string& name, const std::string& directory);

// `path` as an absolute, normalised path.
std::string absolutePath(const std::string& path);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_SOURCE_PATH_H
