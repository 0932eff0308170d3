// cache_settings.cpp: the definitions of what cache_settings.h declares.
// SPDX-License-Identifier: MIT
#include "cache_settings.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "source_path.h"

namespace mmlib_format_check {
namespace {

// Turns the command line and the environment into the cache's directory and size bound.
// cacheSettings picks the size's text, has parseSize make bytes of it, then takes the first source
// that names a directory. An unset variable reads as an empty string here, so unset and
// set-but-empty both fall through to the next source.
std::string environment(const char* name) {
  // Read before any thread of the checker starts.
  const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
  return value != nullptr ? value : "";
}

}  // namespace

bool parseSize(const std::string& text, std::uint64_t& bytes) {
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) != 0)
    ++digits;
  // At least one digit and at most one character after them, so "K" and "12KB" both fail. Fifteen
  // digits at most keep the number within 64 bits for strtoull.
  if (digits == 0 || digits > 15 || text.size() > digits + 1) return false;
  std::uint64_t scale = 1;
  if (text.size() == digits + 1) {
    switch (std::toupper(static_cast<unsigned char>(text.back()))) {
      case 'K':
        scale = std::uint64_t{1} << 10;
        break;
      case 'M':
        scale = std::uint64_t{1} << 20;
        break;
      case 'G':
        scale = std::uint64_t{1} << 30;
        break;
      default:
        return false;
    }
  }
  const std::uint64_t number = std::strtoull(text.substr(0, digits).c_str(), nullptr, 10);
  // Divides rather than multiplies, which would wrap: "17179869183G" passes, "17179869184G" (2^64
  // bytes) does not.
  if (number > std::numeric_limits<std::uint64_t>::max() / scale) return false;
  bytes = number * scale;
  return true;
}

bool cacheSettings(const CommandLine& commandLine, CacheSettings& settings, std::string& error) {
  settings = CacheSettings{};
  const std::string size = !commandLine.cacheMaxSize.empty()
                               ? commandLine.cacheMaxSize
                               : environment("MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE");
  // Comes before the --no-cache test, so a malformed size is an error even with the cache off.
  if (!size.empty() && !parseSize(size, settings.maxBytes)) {
    error = "the cache's size bound '" + size +
            "' is not a size (a number of bytes, or with K, M or G; 0 for no bound)";
    return false;
  }
  if (commandLine.noCache) return true;
  if (!commandLine.cacheDirectory.empty()) {
    // Absolute now, whatever directory a parse runs in later.
    settings.directory = absolutePath(commandLine.cacheDirectory);
    return true;
  }
  const std::string chosen = environment("MMLIB_FORMAT_CHECK_CACHE_DIR");
  if (!chosen.empty()) {
    settings.directory = absolutePath(chosen);
    return true;
  }
  const std::string xdg = environment("XDG_CACHE_HOME");
  const std::string home = environment("HOME");
  // A relative XDG_CACHE_HOME falls through to HOME; with neither, the directory stays empty and
  // the call still succeeds.
  if (!xdg.empty() && xdg.front() == '/')
    settings.directory = xdg + "/mmlib-format-check";
  else if (!home.empty())
    settings.directory = home + "/.cache/mmlib-format-check";
  return true;
}

}  // namespace mmlib_format_check
