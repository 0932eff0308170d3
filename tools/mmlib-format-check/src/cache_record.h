// cache_record.h: a unit's manifest as the cache stores it: framed, checksummed bytes.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CACHE_RECORD_H
#define MMLIB_FORMAT_CHECK_CACHE_RECORD_H

#include <string>
#include <string_view>
#include <vector>

#include "files_read.h"
#include "finding.h"

namespace mmlib_format_check {

// One way a unit was parsed: every file it read with its digest, and what
// checking it yielded (a unit that did not parse is never stored).
struct ManifestEntry {
  std::vector<FileRead> files;
  FileResult result;
};

// The entries of one manifest key (the command and the main file), the
// newest first: a header that changes and changes back finds its old
// findings again.
using Manifest = std::vector<ManifestEntry>;

// The bytes of a record: a header (a magic word, the format's version,
// the payload's length and its digest), then the payload.
std::string encodeManifest(const Manifest& manifest);

// The manifest of `bytes`; false for anything but a whole record of this
// format, whose payload's length and digest agree with its header: a file
// cut short, overwritten or of another version reads as no manifest.
bool decodeManifest(std::string_view bytes, Manifest& manifest);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CACHE_RECORD_H
