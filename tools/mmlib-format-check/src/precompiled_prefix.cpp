// precompiled_prefix.cpp: the definitions of what precompiled_prefix.h declares.
// SPDX-License-Identifier: MIT
#include "precompiled_prefix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "cache_files.h"
#include "content_hash.h"
#include "libclang_text.h"
#include "option_text.h"
#include "parse_errors.h"
#include "source_language.h"
#include "source_path.h"
#include "system_prefix.h"

namespace mmlib_format_check {
namespace {

namespace fs = std::filesystem;

// The first line of a header's list of files; a new layout is a new number.
constexpr std::string_view kListHeader = "mmlib-format-check prefix files 1";
// A lock older than this was left by a run that was killed.
constexpr auto kAbandonedLock = std::chrono::minutes(10);

// Written whole to a file of its own, then renamed into place.
bool writeText(const std::string& path, const std::string& text) {
  return writeFileWhole(path, text).empty();
}

struct FileStatus {
  std::uint64_t size = 0;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::uint64_t inode = 0;
};

std::optional<FileStatus> statusOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileStatus{static_cast<std::uint64_t>(status.st_size), status.st_mtim.tv_sec,
                    status.st_mtim.tv_nsec, static_cast<std::uint64_t>(status.st_ino)};
}

// A command that includes files before its source (-include, -imacros, a
// precompiled header of its own) or builds modules reads something before
// the source's first line: a header of that line first would change the
// order.
bool readsBeforeTheSource(const std::vector<std::string>& arguments) {
  return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return startsWith(argument, "-include") || startsWith(argument, "-imacros") ||
           startsWith(argument, "-fmodules") || startsWith(argument, "-fmodule-");
  });
}

// Where the command names its source; arguments.size() when it does not.
std::size_t inputOf(const CompileCommand& prepared) {
  for (std::size_t i = 1; i < prepared.arguments.size(); ++i) {
    const std::string& argument = prepared.arguments[i];
    if (argument.empty() || argument[0] == '-') continue;
    if (isSourceFileName(argument) && namesCommandFile(prepared, argument)) return i;
  }
  return prepared.arguments.size();
}

struct Inclusions {
  CXTranslationUnit unit;
  const std::string* directory;
  const std::string* header;  // the prefix's own header, which is not a system header
  std::vector<FileRead> files;
  std::set<std::string> seen;
  bool allSystem = true;
  std::string unguarded;  // the first system header of the prefix that does not guard itself
};

void listInclusion(CXFile file, CXSourceLocation* /*stack*/, unsigned depth, CXClientData data) {
  Inclusions& inclusions = *static_cast<Inclusions*>(data);
  const std::string path =
      normalisedPath(takeString(clang_getFileName(file)), *inclusions.directory);
  if (path.empty()) {
    inclusions.allSystem = false;
    return;
  }
  if (path == *inclusions.header || !inclusions.seen.insert(path).second) return;
  const bool system =
      clang_Location_isInSystemHeader(clang_getLocationForOffset(inclusions.unit, file, 0)) != 0;
  // Included by the prefix itself: the source includes it again, which must
  // add nothing.
  const bool guarded = depth != 1 || clang_isFileMultipleIncludeGuarded(inclusions.unit, file) != 0;
  std::size_t size = 0;
  const char* contents = clang_getFileContents(inclusions.unit, file, &size);
  if (!system || !guarded || (contents == nullptr && size != 0)) inclusions.allSystem = false;
  if (system && !guarded && inclusions.unguarded.empty()) inclusions.unguarded = path;
  const std::string_view bytes =
      contents == nullptr ? std::string_view() : std::string_view(contents, size);
  inclusions.files.push_back(FileRead{path, size, hashOf(bytes)});
}

// Takes the lock file at `path`, or one a killed run left; false when
// another run holds it.
bool takeLock(const std::string& path) {
  int lock = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  std::error_code failed;
  if (lock < 0 && errno == EEXIST &&
      fs::file_time_type::clock::now() - fs::last_write_time(path, failed) > kAbandonedLock &&
      !failed) {
    fs::remove(path, failed);
    lock = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (lock < 0) return false;
  ::close(lock);
  return true;
}

// The prefix's header parsed with the unit's own command in place of the
// unit, to be saved; null when it does not parse.
CXTranslationUnit parseHeader(CXIndex index, const CompileCommand& prepared, std::size_t input,
                              const std::string& header) {
  std::vector<std::string> arguments = prepared.arguments;
  const bool cxx = sourceLanguageOf(prepared).kind == SourceLanguage::kCxx;
  arguments[input] = header;
  arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(input),
                   {"-x", cxx ? "c++-header" : "c-header"});
  std::vector<const char*> argv(arguments.size());
  std::transform(arguments.begin(), arguments.end(), argv.begin(),
                 [](const std::string& argument) { return argument.c_str(); });
  CXTranslationUnit unit = nullptr;
  if (clang_parseTranslationUnit2FullArgv(
          index, nullptr, argv.data(), static_cast<int>(argv.size()), nullptr, 0,
          CXTranslationUnit_Incomplete | CXTranslationUnit_ForSerialization,
          &unit) != CXError_Success)
    return nullptr;
  return unit;
}

// The lines of `prefix` before the one that includes `path`; empty when
// none names it.
std::string linesBefore(const std::string& prefix, const std::string& path) {
  std::size_t line = 0;
  while (line < prefix.size()) {
    const std::size_t end = prefix.find('\n', line);
    // "#include <name>"
    const std::string name = "/" + prefix.substr(line + 10, end - line - 11);
    if (path.size() >= name.size() &&
        path.compare(path.size() - name.size(), name.size(), name) == 0)
      return prefix.substr(0, line);
    line = end + 1;
  }
  return {};
}

// Every file the header's parse read, when it read without an error and
// only system headers, each included by the prefix guarding itself. When
// one does not guard itself (<cassert>, <assert.h>: made to be included
// again), `shorter` gets the lines before it, which may be made instead.
std::optional<std::vector<FileRead>> systemFilesOf(CXTranslationUnit unit,
                                                   const std::string& directory,
                                                   const std::string& header,
                                                   const std::string& prefix,
                                                   std::string& shorter) {
  if (hasParseErrors(unit)) return std::nullopt;
  Inclusions inclusions{unit, &directory, &header, {}, {}, true, {}};
  clang_getInclusions(unit, listInclusion, &inclusions);
  if (!inclusions.unguarded.empty()) shorter = linesBefore(prefix, inclusions.unguarded);
  if (!inclusions.allSystem || inclusions.files.empty()) return std::nullopt;
  return std::move(inclusions.files);
}

}  // namespace

// Saves the header `unit`, then the list of the files it read with their
// sizes and times, which tells whether it can still be used.
bool PrecompiledPrefixes::saveWithList(CXTranslationUnit unit, const std::vector<FileRead>& files,
                                       const Paths& paths) {
  std::string body;
  for (const FileRead& file : files) {
    const std::optional<FileStatus> status = statusOf(file.path);
    if (!status || status->size != file.size || file.path.find('\n') != std::string::npos)
      return false;
    body += "file " + std::to_string(status->size) + ' ' + std::to_string(status->seconds) + ' ' +
            std::to_string(status->nanoseconds) + ' ' + std::to_string(file.digest.high) + ' ' +
            std::to_string(file.digest.low) + ' ' + file.path + '\n';
  }
  const std::string temporary = temporaryPathFor(paths.precompiled);
  std::error_code failed;
  if (clang_saveTranslationUnit(unit, temporary.c_str(), CXSaveTranslationUnit_None) !=
      CXSaveError_None) {
    fs::remove(temporary, failed);
    return false;
  }
  fs::rename(temporary, paths.precompiled, failed);
  const std::optional<FileStatus> saved = failed ? std::nullopt : statusOf(paths.precompiled);
  if (!saved) {
    fs::remove(temporary, failed);
    return false;
  }
  body = "pch " + std::to_string(saved->inode) + ' ' + std::to_string(saved->size) + '\n' + body;
  return writeText(paths.files, sealedText(kListHeader, body));
}

PrecompiledPrefixes::PrecompiledPrefixes(std::string directory, std::string environment)
    : directory_(std::move(directory)), environment_(std::move(environment)) {}

PrecompiledPrefixes::Paths PrecompiledPrefixes::pathsOf(const CompileCommand& prepared,
                                                        std::size_t input,
                                                        const std::string& prefix) const {
  ContentHash hash;
  hash.addText(kListHeader).addText(takeString(clang_getClangVersion())).addText(environment_);
  hash.addText(prefix).addNumber(prepared.arguments.size());
  for (std::size_t i = 0; i < prepared.arguments.size(); ++i)
    hash.addText(i == input ? std::string_view() : std::string_view(prepared.arguments[i]));
  hash.addNumber(sourceLanguageOf(prepared).kind);
  const std::string stem = directory_ + "/prefixes/" + hexOf(hash.finish());
  return Paths{stem,          stem + ".h", stem + ".pch", stem + ".files", stem + ".refused",
               stem + ".lock"};
}

PrecompiledPrefix PrecompiledPrefixes::prefixFor(CXIndex index, const CompileCommand& prepared) {
  if (directory_.empty() || readsBeforeTheSource(prepared.arguments)) return {};
  const std::size_t input = inputOf(prepared);
  if (input == prepared.arguments.size()) return {};
  const std::optional<std::string> source = readWholeFile(prepared.file);
  if (!source) return {};
  std::string prefix = systemIncludePrefix(*source);
  if (prefix.empty()) return {};
  Paths paths = pathsOf(prepared, input, prefix);
  // A prefix refused for a header that does not guard itself names the
  // lines before that header, which are tried instead.
  for (std::optional<std::string> shorter; (shorter = readWholeFile(paths.refused));) {
    if (shorter->empty() || shorter->size() >= prefix.size() ||
        prefix.compare(0, shorter->size(), *shorter) != 0)
      return {};
    prefix = std::move(*shorter);
    paths = pathsOf(prepared, input, prefix);
  }
  std::optional<std::vector<FileRead>> files = usable(paths);
  if (!files) files = make(index, prepared, input, prefix, paths);
  if (!files) return {};
  return PrecompiledPrefix{paths.precompiled, std::move(prefix), std::move(*files)};
}

std::optional<std::vector<FileRead>> PrecompiledPrefixes::usable(const Paths& paths) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = checked_.find(paths.stem);
    if (found != checked_.end()) return found->second;
  }
  const std::optional<std::string> text = readWholeFile(paths.files);
  const std::optional<std::string> list =
      text ? unsealedText(*text, kListHeader) : std::optional<std::string>();
  const std::optional<FileStatus> precompiled = statusOf(paths.precompiled);
  std::optional<std::vector<FileRead>> files;
  bool usable = list && precompiled;
  std::istringstream lines(usable ? *list : "");
  std::string word;
  // The header as it was listed (a header written over since is another),
  // then every file it read as it was.
  FileStatus listed;
  usable = usable && (lines >> word >> listed.inode >> listed.size) && word == "pch" &&
           listed.inode == precompiled->inode && listed.size == precompiled->size;
  if (usable) files.emplace();
  FileRead read;
  while (usable && lines >> word >> listed.size >> listed.seconds >> listed.nanoseconds >>
                       read.digest.high >> read.digest.low) {
    lines.get();
    std::getline(lines, read.path);
    read.size = listed.size;
    const std::optional<FileStatus> now = statusOf(read.path);
    usable = word == "file" && now && now->size == listed.size && now->seconds == listed.seconds &&
             now->nanoseconds == listed.nanoseconds;
    files->push_back(read);
  }
  usable = usable && lines.eof() && !files->empty();
  if (!usable) files.reset();
  // Used now: the last to be evicted.
  std::error_code ignored;
  if (files) fs::last_write_time(paths.precompiled, fs::file_time_type::clock::now(), ignored);
  std::lock_guard<std::mutex> lock(mutex_);
  return checked_.emplace(paths.stem, std::move(files)).first->second;
}

std::optional<std::vector<FileRead>> PrecompiledPrefixes::make(CXIndex index,
                                                               const CompileCommand& prepared,
                                                               std::size_t input,
                                                               const std::string& prefix,
                                                               const Paths& paths) {
  std::error_code failed;
  fs::create_directories(fs::path(paths.stem).parent_path(), failed);
  // One run makes it; the others parse without it meanwhile.
  if (failed || !takeLock(paths.lock)) return std::nullopt;
  std::optional<std::vector<FileRead>> files;
  bool refused = false;
  std::string shorter;
  // The header's file is an input of every parse through it: written once,
  // never again under a parse that reads it.
  if (fs::exists(paths.header, failed) || writeText(paths.header, prefix)) {
    if (CXTranslationUnit unit = parseHeader(index, prepared, input, paths.header)) {
      files = systemFilesOf(unit, prepared.directory,
                            normalisedPath(paths.header, prepared.directory), prefix, shorter);
      refused = !files;
      if (files && !saveWithList(unit, *files, paths)) files.reset();
      if (files) madeAny_ = true;
      clang_disposeTranslationUnit(unit);
    }
  }
  // What clang cannot make into a header, or would hold a file of the
  // build's own, is not tried again; the lines before a header that does
  // not guard itself are tried next.
  if (refused) writeText(paths.refused, shorter);
  fs::remove(paths.lock, failed);
  std::lock_guard<std::mutex> guard(mutex_);
  checked_[paths.stem] = files;
  return files;
}

void PrecompiledPrefixes::discard(const PrecompiledPrefix& used) {
  if (used.path.empty()) return;
  const std::string stem = used.path.substr(0, used.path.size() - 4);
  std::error_code ignored;
  fs::remove(stem + ".files", ignored);
  fs::remove(used.path, ignored);
  std::lock_guard<std::mutex> lock(mutex_);
  checked_[stem] = std::nullopt;
}

}  // namespace mmlib_format_check
