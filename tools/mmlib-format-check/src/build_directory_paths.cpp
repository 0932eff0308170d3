// build_directory_paths.cpp: the definitions of what build_directory_paths.h declares.
// SPDX-License-Identifier: MIT
#include "build_directory_paths.h"

#include <algorithm>
#include <cctype>

namespace mmlib_format_check {
namespace {

// No path holds it: a control character.
constexpr std::string_view kMark = "\x01<build directory>";

std::string_view withoutTrailingSlash(std::string_view directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
  return directory;
}

// Whether a path may start at `at` of `text`: at its start, after an '=',
// or after an option's name joined to its path ("-I", "-isystem").
bool pathMayStartAt(std::string_view text, std::size_t at) {
  if (at == 0 || text[at - 1] == '=') return true;
  const std::string_view name = text.substr(0, at);
  return name.front() == '-' && std::all_of(name.begin(), name.end(), [](char c) {
           return c == '-' || std::isalpha(static_cast<unsigned char>(c)) != 0;
         });
}

}  // namespace

std::string relocated(std::string_view text, std::string_view directory) {
  directory = withoutTrailingSlash(directory);
  if (directory.size() < 2 || directory.front() != '/') return std::string(text);
  for (std::size_t at = text.find(directory); at != std::string_view::npos;
       at = text.find(directory, at + 1)) {
    const std::size_t end = at + directory.size();
    if (pathMayStartAt(text, at) && (end == text.size() || text[end] == '/'))
      return std::string(text.substr(0, at)) + std::string(kMark) + std::string(text.substr(end));
  }
  return std::string(text);
}

std::string restored(std::string_view text, std::string_view directory) {
  const std::size_t at = text.find(kMark);
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at)) + std::string(withoutTrailingSlash(directory)) +
         std::string(text.substr(at + kMark.size()));
}

}  // namespace mmlib_format_check
