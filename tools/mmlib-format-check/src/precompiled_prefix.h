// precompiled_prefix.h: the system headers a source opens with, parsed once and kept for every
// check. SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_PRECOMPILED_PREFIX_H
#define MMLIB_FORMAT_CHECK_PRECOMPILED_PREFIX_H

#include <clang-c/Index.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "compile_database.h"
#include "files_read.h"

namespace mmlib_format_check {

// A precompiled header that a unit's parse may read in place of the
// #include <...> lines it opens with (system_prefix.h).
struct PrecompiledPrefix {
  std::string path;    // the saved header; empty: none, the unit is parsed whole
  std::string prefix;  // the lines it stands for
  // Every file it read, with what each held: a parse through it reads them
  // too, though clang does not list them among the unit's own.
  std::vector<FileRead> files;
};

// Most of a check is clang reading the standard headers, and most sources
// of a build open with the same ones, as many as they compile with the same
// options: those lines are parsed once per set of options, saved as a
// precompiled header in the result cache's directory (prefixes/), and read
// from there by every later parse, in this run and the next. Only system
// headers are ever in one (they hold no call that is checked), each guarding
// itself, so that the source's own #include of them adds nothing, and a
// parse through one reads what it would read without it. A precompiled
// header is used only while every file it read is as it was (size and
// modification time: clang itself does not look again at system headers);
// one that a parse cannot read is dropped, that parse made again without
// it, and the header made again next time.
//
// Safe to share as the result cache is: a header is made under a lock file
// by one run while the others parse without it, written to a file of its
// own and renamed into place. Thread-safe.
class PrecompiledPrefixes {
 public:
  // `environment` holds the variables that change what a parse reads
  // (parseEnvironment).
  PrecompiledPrefixes(std::string directory, std::string environment);

  // The precompiled header for `prepared` (a command made fit for
  // libclang), made now with `index` if it is not kept; none when the unit
  // opens with no system header, its command includes files of its own
  // before the source (-include), or the header could not be made.
  PrecompiledPrefix prefixFor(CXIndex index, const CompileCommand& prepared);

  // `used` could not be read by a parse: not used again.
  void discard(const PrecompiledPrefix& used);

  // Whether this run made a precompiled header.
  bool madeAny() const { return madeAny_; }

 private:
  // A header's files in the cache, by its key.
  struct Paths {
    std::string stem;         // <directory>/prefixes/<key>
    std::string header;       // the prefix's lines, the saved header's source
    std::string precompiled;  // the saved header
    std::string files;        // what it read, see usable()
    std::string refused;      // there when it cannot be made: not tried again
    std::string lock;         // there while a run makes it
  };
  Paths pathsOf(const CompileCommand& prepared, std::size_t input, const std::string& prefix) const;
  std::optional<std::vector<FileRead>> usable(const Paths& paths);
  std::optional<std::vector<FileRead>> make(CXIndex index, const CompileCommand& prepared,
                                            std::size_t input, const std::string& prefix,
                                            const Paths& paths);
  static bool saveWithList(CXTranslationUnit unit, const std::vector<FileRead>& files,
                           const Paths& paths);

  const std::string directory_;
  const std::string environment_;
  std::atomic<bool> madeAny_{false};
  std::mutex mutex_;
  // Guarded by mutex_: each header's files once found as they were, or not.
  std::map<std::string, std::optional<std::vector<FileRead>>> checked_;
};

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_PRECOMPILED_PREFIX_H
