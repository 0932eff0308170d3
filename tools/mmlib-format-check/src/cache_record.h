// cache_record.h: a unit's manifest as the cache stores it: framed, checksummed bytes.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CACHE_RECORD_H
#define MMLIB_FORMAT_CHECK_CACHE_RECORD_H

#include <string>
#include <string_view>
#include <vector>

#include "content_hash.h"
#include "files_read.h"
#include "finding.h"

namespace mmlib_format_check {

// One way a unit was parsed: every file it read with its digest, and what
// checking it yielded, with clang's errors where it parsed only in part
// (a unit that could not be checked at all is never stored).
struct ManifestEntry {
  std::vector<FileRead> files;
  FileResult result;
};

// The entries of one manifest key (the command and the main file), the
// newest first: a header that changes and changes back finds its old
// findings again.
using Manifest = std::vector<ManifestEntry>;

// The bytes of the record of `key`: a header (a magic word, the format's
// version, the key, the payload's length and its digest), then the payload.
std::string encodeManifest(const Digest& key, const Manifest& manifest);

// The manifest of `bytes`; false for anything but a whole record of this
// format and of `key`, whose payload's length and digest agree with its
// header: a file cut short, overwritten, of another version or of another
// key reads as no manifest.
bool decodeManifest(std::string_view bytes, const Digest& key, Manifest& manifest);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CACHE_RECORD_H
