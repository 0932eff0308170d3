// cache_settings.h: where the result cache lives and how large it may grow.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CACHE_SETTINGS_H
#define MMLIB_FORMAT_CHECK_CACHE_SETTINGS_H

#include <cstdint>
#include <string>

#include "command_line.h"

namespace mmlib_format_check {

// 1 GiB: thousands of units' manifests (a few to some tens of kilobytes
// each: mostly the names of the headers they read) beside the precompiled
// headers of their system headers (some megabytes each, one per set of
// options and headers).
inline constexpr std::uint64_t kDefaultCacheMaxBytes = std::uint64_t{1} << 30;

struct CacheSettings {
  std::string directory;                           // empty: no cache
  std::uint64_t maxBytes = kDefaultCacheMaxBytes;  // 0: no bound
};

// The cache of this run: none under --no-cache; else --cache-dir, else
// MMLIB_FORMAT_CHECK_CACHE_DIR, else $XDG_CACHE_HOME/mmlib-format-check
// (an absolute XDG_CACHE_HOME only, as the XDG base directories say), else
// $HOME/.cache/mmlib-format-check, else none. The bound is
// --cache-max-size, else MMLIB_FORMAT_CHECK_CACHE_MAX_SIZE, else the
// default. False with the reason in `error` for a size that does not read.
// Reads the environment: call it before any thread starts.
bool cacheSettings(const CommandLine& commandLine, CacheSettings& settings, std::string& error);

// "64K", "500M", "2G" (powers of 1024) or a number of bytes; false when
// `text` is none of them.
bool parseSize(const std::string& text, std::uint64_t& bytes);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CACHE_SETTINGS_H
