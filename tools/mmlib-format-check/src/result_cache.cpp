// result_cache.cpp: the definitions of what result_cache.h declares.
// SPDX-License-Identifier: MIT
#include "result_cache.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "build_directory_paths.h"
#include "cache_files.h"
#include "cache_key.h"
#include "cache_record.h"

namespace mmlib_format_check {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordSuffix = ".manifest";
// The precompiled headers of the sources' system headers
// (precompiled_prefix.h), which the bound counts as it counts records.
constexpr std::string_view kPrecompiledSuffix = ".pch";
// The ways of one unit kept: a header edited back and forth, a few build
// configurations sharing a command.
constexpr std::size_t kEntriesPerManifest = 8;
// A temporary file older than this belongs to a run that was killed.
constexpr auto kAbandoned = std::chrono::hours(1);
// The total that the last walk over the cache found, in a file of the
// cache's top directory: while it is younger than this and under half the
// bound, a run skips its own walk (the build's checks, one per source,
// each store a record, and a walk reads every record's size).
constexpr std::string_view kSizeNote = "size";
constexpr auto kWalkedRecently = std::chrono::minutes(1);

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Another run may have removed it first: it is gone either way. A
// precompiled header's list of files and its source go with it.
void evict(fs::path record) {
  std::error_code ignored;
  fs::remove(record, ignored);
  if (endsWith(record.filename().string(), kPrecompiledSuffix)) {
    fs::remove(record.replace_extension(".files"), ignored);
    fs::remove(record.replace_extension(".h"), ignored);
  }
}

bool sameFiles(const std::vector<FileRead>& a, const std::vector<FileRead>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const FileRead& x, const FileRead& y) {
                      return x.path == y.path && x.size == y.size && x.digest == y.digest;
                    });
}

// Applies `respell` to every path of an entry: the files read, and where
// the findings, the calls and the edits stand (and the options dropped,
// which may name one). A record keeps the paths under the build directory
// relocated, and a run reads them back under its own.
template <typename Respell>
void respellPaths(std::vector<FileRead>& files, FileResult& result, Respell respell) {
  for (FileRead& file : files) file.path = respell(file.path);
  for (Finding& finding : result.findings) {
    finding.position.file = respell(finding.position.file);
    finding.call.file = respell(finding.call.file);
    if (!finding.definition.file.empty())
      finding.definition.file = respell(finding.definition.file);
  }
  for (auto& [index, edit] : result.edits) edit.file = respell(edit.file);
  for (ParseError& error : result.parseErrors) {
    if (!error.file.empty()) error.file = respell(error.file);
  }
  for (std::string& file : result.filesWithCalls) file = respell(file);
  for (std::string& option : result.droppedOptions) option = respell(option);
}

}  // namespace

ResultCache::ResultCache(CacheSettings settings, const Digest& checker, std::string environment)
    : settings_(std::move(settings)), checker_(checker), environment_(std::move(environment)) {}

std::optional<ResultCache::Known> ResultCache::currentDigest(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto known = digests_.find(path);
    if (known != digests_.end()) return known->second;
  }
  std::optional<Known> digest;
  if (const std::optional<std::string> bytes = readWholeFile(path))
    digest = Known{bytes->size(), hashOf(*bytes)};
  std::lock_guard<std::mutex> lock(mutex_);
  return digests_.emplace(path, digest).first->second;
}

std::string ResultCache::recordPath(const Digest& key) const {
  const std::string name = hexOf(key);
  return settings_.directory + '/' + name.substr(0, 2) + '/' + name.substr(2) +
         std::string(kRecordSuffix);
}

bool ResultCache::lookup(const CompileCommand& prepared, FileResult& result) {
  const std::optional<Known> main = currentDigest(prepared.file);
  if (!main) return false;
  const Digest key = manifestKey(checker_, environment_, prepared, main->digest);
  const std::string path = recordPath(key);
  const std::optional<std::string> bytes = readWholeFile(path);
  Manifest manifest;
  if (!bytes || !decodeManifest(*bytes, key, manifest)) return false;
  for (ManifestEntry& entry : manifest) {
    respellPaths(entry.files, entry.result,
                 [&](const std::string& spelled) { return restored(spelled, prepared.directory); });
    const bool unchanged =
        std::all_of(entry.files.begin(), entry.files.end(), [&](const FileRead& file) {
          const std::optional<Known> now = currentDigest(file.path);
          return now && now->size == file.size && now->digest == file.digest;
        });
    if (!unchanged) continue;
    result = std::move(entry.result);
    // Used now: the last to be evicted.
    std::error_code ignored;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
    return true;
  }
  return false;
}

void ResultCache::store(const CompileCommand& prepared, const std::vector<FileRead>& files,
                        const FileResult& result) {
  if (!result.failure.empty()) return;
  // Keyed on the main file as the parse read it, which it may no longer hold.
  const auto main = std::find_if(files.begin(), files.end(),
                                 [&](const FileRead& file) { return file.path == prepared.file; });
  if (main == files.end()) return;
  const Digest key = manifestKey(checker_, environment_, prepared, main->digest);
  const std::string path = recordPath(key);
  Manifest manifest;
  const std::optional<std::string> old = readWholeFile(path);
  if (!old || !decodeManifest(*old, key, manifest)) manifest.clear();
  ManifestEntry entry{files, result};
  respellPaths(entry.files, entry.result,
               [&](const std::string& spelled) { return relocated(spelled, prepared.directory); });
  manifest.erase(
      std::remove_if(manifest.begin(), manifest.end(),
                     [&](const ManifestEntry& kept) { return sameFiles(kept.files, entry.files); }),
      manifest.end());
  manifest.insert(manifest.begin(), std::move(entry));
  if (manifest.size() > kEntriesPerManifest) manifest.resize(kEntriesPerManifest);
  if (writeRecord(path, encodeManifest(key, manifest))) stored_ = true;
}

bool ResultCache::writeRecord(const std::string& path, const std::string& bytes) {
  std::error_code failed;
  fs::create_directories(fs::path(path).parent_path(), failed);
  if (failed) {
    failedToWrite(failed.message());
    return false;
  }
  const std::string why = writeFileWhole(path, bytes);
  if (!why.empty()) {
    failedToWrite(why);
    return false;
  }
  return true;
}

void ResultCache::failedToWrite(const std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (writeFailure_.empty())
    writeFailure_ = "mmlib-format-check: note: the cache " + settings_.directory +
                    " cannot be written (" + why + "): this run's results are not kept";
}

std::string ResultCache::writeFailure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writeFailure_;
}

bool ResultCache::walkedRecently() const {
  const std::string path = settings_.directory + '/' + std::string(kSizeNote);
  std::error_code failed;
  const fs::file_time_type written = fs::last_write_time(path, failed);
  if (failed || fs::file_time_type::clock::now() - written > kWalkedRecently) return false;
  const std::optional<std::string> text = readWholeFile(path);
  if (!text || text->empty()) return false;
  char* end = nullptr;
  const unsigned long long total = std::strtoull(text->c_str(), &end, 10);
  return *end == '\0' && (settings_.maxBytes == 0 || total < settings_.maxBytes / 2);
}

void ResultCache::trim(bool grew) {
  if (!grew && (!stored_ || walkedRecently())) return;
  struct Record {
    fs::file_time_type used;
    std::uintmax_t size;
    fs::path path;
  };
  std::vector<Record> records;
  std::uintmax_t total = 0;
  const auto now = fs::file_time_type::clock::now();
  std::error_code failed;
  for (fs::recursive_directory_iterator it(settings_.directory, failed), end; !failed && it != end;
       it.increment(failed)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    const std::string name = it->path().filename().string();
    const fs::file_time_type used = it->last_write_time(ignored);
    const std::uintmax_t size = it->file_size(ignored);
    if (ignored) continue;
    if (name.find(kTemporaryMark) != std::string::npos) {
      if (now - used > kAbandoned) fs::remove(it->path(), ignored);
      continue;
    }
    if (!endsWith(name, kRecordSuffix) && !endsWith(name, kPrecompiledSuffix)) continue;
    records.push_back(Record{used, size, it->path()});
    total += size;
  }
  if (settings_.maxBytes != 0 && total > settings_.maxBytes) {
    // Down to nine tenths, so that the next runs do not evict again at once.
    const std::uintmax_t goal = settings_.maxBytes - settings_.maxBytes / 10;
    std::sort(records.begin(), records.end(),
              [](const Record& a, const Record& b) { return a.used < b.used; });
    for (const Record& record : records) {
      if (total <= goal) break;
      evict(record.path);
      total -= record.size;
    }
  }
  writeRecord(settings_.directory + '/' + std::string(kSizeNote), std::to_string(total));
}

Digest checkerIdentity(const std::string& version, const std::string& libclang) {
  ContentHash hash;
  hash.addText(version).addText(libclang);
  if (const std::optional<std::string> program = readWholeFile("/proc/self/exe"))
    hash.addText(*program);
  return hash.finish();
}

std::string parseEnvironment() {
  std::string text;
  for (const char* name :
       {"CPATH", "C_INCLUDE_PATH", "CPLUS_INCLUDE_PATH", "OBJC_INCLUDE_PATH", "SDKROOT"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): before any thread
    text += std::string(name) + '=' + (value != nullptr ? value : "") + '\n';
  }
  return text;
}

}  // namespace mmlib_format_check
