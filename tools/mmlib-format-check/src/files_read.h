// files_read.h: the files a parse read, each with the digest of what it read.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_FILES_READ_H
#define MMLIB_FORMAT_CHECK_FILES_READ_H

#include <clang-c/Index.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content_hash.h"

namespace mmlib_format_check {

struct FileRead {
  std::string path;  // absolute and normalised
  std::uint64_t size = 0;
  Digest digest;
};

// The main file and every file `unit` included (system headers, -include
// files, clang's own headers), once each, with the digest of the bytes the
// parse read: what the file held then, whatever it holds now. False when a
// file's name or contents cannot be had (then the unit cannot be known again
// by its files).
bool filesReadBy(CXTranslationUnit unit, const std::string& directory,
                 std::vector<FileRead>& files);

// Adds to `files` those of `more` it does not name yet.
void addFilesRead(const std::vector<FileRead>& more, std::vector<FileRead>& files);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_FILES_READ_H
