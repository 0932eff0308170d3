// source_path.cpp: the definitions of what source_path.h declares.
// SPDX-License-Identifier: MIT
#include "source_path.h"

#include <filesystem>
#include <system_error>

namespace mmlib_format_check {

namespace fs = std::filesystem;

// A relative name is joined to the directory before normalising: ../a.cpp with /b/build becomes
// /b/a.cpp.
std::string normalisedPath(const std::string& name, const std::string& directory) {
  const fs::path given(name);
  return absolutePath((given.is_absolute() ? given : fs::path(directory) / given).string());
}

std::string absolutePath(const std::string& path) {
  std::error_code failed;
  const fs::path absolute = fs::absolute(path, failed);
  // If no absolute form can be had, the path is normalised as given. Normalising is lexical, so
  // symbolic links stay unresolved.
  return (failed ? fs::path(path) : absolute).lexically_normal().string();
}

}  // namespace mmlib_format_check
