// source_path.cpp: the definitions of what source_path.h declares.
// SPDX-License-Identifier: MIT
#include "source_path.h"

#include <filesystem>
#include <system_error>

namespace mmlib_format_check {

namespace fs = std::filesystem;

std::string normalisedPath(const std::string& name, const std::string& directory) {
  const fs::path given(name);
  if (given.is_absolute()) return given.lexically_normal().string();
  const fs::path resolved = (fs::path(directory) / given).lexically_normal();
  std::error_code failed;
  const fs::path here = fs::current_path(failed);
  if (failed || !resolved.is_absolute()) return resolved.string();
  const fs::path relative = resolved.lexically_relative(here);
  return relative.empty() ? resolved.string() : relative.string();
}

std::string absolutePath(const std::string& path) {
  std::error_code failed;
  const fs::path absolute = fs::absolute(path, failed);
  return (failed ? fs::path(path) : absolute).lexically_normal().string();
}

}  // namespace mmlib_format_check
