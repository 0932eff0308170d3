// files_read.cpp: the definitions of what files_read.h declares.
// SPDX-License-Identifier: MIT
#include "files_read.h"

#include <set>
#include <string_view>

#include "libclang_text.h"
#include "source_path.h"

namespace mmlib_format_check {
namespace {

// filesReadBy passes a Listing through clang_getInclusions to listInclusion, which appends to the
// caller's vector for each file clang reports. A file that cannot be had clears `complete` but
// does not end the walk, so after a false result the vector may hold a partial list.
struct Listing {
  CXTranslationUnit unit;
  const std::string* directory;
  std::vector<FileRead>* files;
  std::set<std::string> seen;
  bool complete = true;
};

void listInclusion(CXFile file, CXSourceLocation* /*stack*/, unsigned /*depth*/,
                   CXClientData data) {
  Listing& listing = *static_cast<Listing*>(data);
  const std::string name = takeString(clang_getFileName(file));
  std::size_t size = 0;
  const char* contents = clang_getFileContents(listing.unit, file, &size);
  // Null contents of size 0 count as an empty file and are hashed as no bytes.
  if (name.empty() || (contents == nullptr && size != 0)) {
    listing.complete = false;
    return;
  }
  std::string path = normalisedPath(name, *listing.directory);
  if (!listing.seen.insert(path).second) return;
  const std::string_view bytes =
      contents == nullptr ? std::string_view() : std::string_view(contents, size);
  listing.files->push_back(FileRead{std::move(path), size, hashOf(bytes)});
}

}  // namespace

bool filesReadBy(CXTranslationUnit unit, const std::string& directory,
                 std::vector<FileRead>& files) {
  // `seen` starts empty, so entries already in `files` are not compared with the new ones.
  Listing listing{unit, &directory, &files, {}, true};
  clang_getInclusions(unit, listInclusion, &listing);
  return listing.complete && !files.empty();
}

// On a path in both lists the entry in `files` stays, even if the digests differ; repeats within
// `more` are dropped too.
void addFilesRead(const std::vector<FileRead>& more, std::vector<FileRead>& files) {
  std::set<std::string> named;
  for (const FileRead& file : files) named.insert(file.path);
  for (const FileRead& file : more)
    if (named.insert(file.path).second) files.push_back(file);
}

}  // namespace mmlib_format_check
