// cache_files.h: reading and writing the files of the cache directory, whole or not at all.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CACHE_FILES_H
#define MMLIB_FORMAT_CHECK_CACHE_FILES_H

#include <optional>
#include <string>
#include <string_view>

namespace mmlib_format_check {

// In the name of a file being written (or left by a run that was killed).
inline constexpr std::string_view kTemporaryMark = ".tmp.";

// A name beside `path` for a temporary file, unique among the runs (the
// process) and the threads of this one.
std::string temporaryPathFor(const std::string& path);

// The bytes of `path`, when it reads whole (a file that shrinks meanwhile
// does not).
std::optional<std::string> readWholeFile(const std::string& path);

// Writes `bytes` to a temporary file of its own, then renames it over
// `path`, so that a reader finds the old file or the new one, never part
// of one. Empty when it did; else why not (the temporary file is gone).
std::string writeFileWhole(const std::string& path, std::string_view bytes);

// A text that tells whether it is whole: `header` on its first line, then
// `body` (lines ending in a newline), then the digest of `body`.
std::string sealedText(std::string_view header, const std::string& body);

// The body of a sealedText() of `header`; none when `text` is cut short,
// damaged or of another header.
std::optional<std::string> unsealedText(std::string_view text, std::string_view header);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CACHE_FILES_H
