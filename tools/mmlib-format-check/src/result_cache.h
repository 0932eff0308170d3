// result_cache.h: each unit's findings kept between runs, keyed as a compiler cache's direct mode
// keys. SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_RESULT_CACHE_H
#define MMLIB_FORMAT_CHECK_RESULT_CACHE_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cache_settings.h"
#include "compile_database.h"
#include "content_hash.h"
#include "files_read.h"
#include "finding.h"

namespace mmlib_format_check {

// A directory of manifests, one file per key (the checker, the command and
// its main file, see cache_key.h), each listing the ways that unit was
// parsed: the files read with their digests, and the findings. A unit is a
// hit when every file of one entry still holds what it held.
//
// Safe to share: any number of runs may use one directory at once, and a
// run may be killed at any point. A record is written whole to a file of
// its own, then renamed over the old one, so a reader sees the old record
// or the new, never half of one; a record that does not check (cut short,
// overwritten, of another version) is a miss and is written again. A
// directory that cannot be written costs the run its stores, not its
// answer: the reason is one note. Every member is thread-safe.
class ResultCache {
 public:
  // `checker` tells this checker's program and libclang from another's;
  // `environment` holds the variables that change what a parse reads.
  ResultCache(CacheSettings settings, const Digest& checker, std::string environment);

  // The cached result of `prepared` (a command made fit for libclang), if
  // an entry's every file holds what it held.
  bool lookup(const CompileCommand& prepared, FileResult& result);

  // Keeps `result` of `prepared`, parsed from `files` (filesReadBy), clang's
  // errors of a unit parsed in part with it; a unit that could not be
  // checked (its failure), or whose files are unknown, is not kept.
  void store(const CompileCommand& prepared, const std::vector<FileRead>& files,
             const FileResult& result);

  // Brings the directory under its bound, oldest-used manifests and
  // precompiled headers (precompiled_prefix.h) first, once this run has
  // stored anything; leftovers of killed runs go too. A run skips it when
  // another walked the cache in the last minute and found it under half its
  // bound, unless it `grew` the cache by more than records (it made a
  // precompiled header, of some megabytes).
  void trim(bool grew = false);

  // Why the cache could not be written, once; empty when it could.
  std::string writeFailure() const;

  const std::string& directory() const { return settings_.directory; }

 private:
  struct Known {
    std::uint64_t size;
    Digest digest;
  };
  // The digest of a file as it is now, each file read once per run.
  std::optional<Known> currentDigest(const std::string& path);
  std::string recordPath(const Digest& key) const;
  bool walkedRecently() const;
  bool writeRecord(const std::string& path, const std::string& bytes);
  void failedToWrite(const std::string& why);

  const CacheSettings settings_;
  const Digest checker_;
  const std::string environment_;
  std::atomic<bool> stored_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::optional<Known>> digests_;  // guarded by mutex_
  std::string writeFailure_;                             // guarded by mutex_
};

// What tells this checker from another: its version, what tells its
// libclang from another (libclangIdentity, libclang_loader.h) and the bytes
// of its own program (a rebuilt checker of the same version is another
// checker).
Digest checkerIdentity(const std::string& version, const std::string& libclang);

// The environment variables that add include directories to a parse, as
// one text for the key. Reads the environment: call it before any thread.
std::string parseEnvironment();

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_RESULT_CACHE_H
