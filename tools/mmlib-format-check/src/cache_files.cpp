// cache_files.cpp: the definitions of what cache_files.h declares.
// SPDX-License-Identifier: MIT
#include "cache_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "content_hash.h"

namespace mmlib_format_check {
namespace {

// Reads files whole, replaces them through a temporary file and a rename, and wraps texts with a
// digest that shows damage. writeFileWhole() gets its temporary's name from temporaryPathFor() and
// stores its bytes through writeAll(). It reports failure as the system's error text and success
// as an empty string. sealedText() and unsealedText() must agree on one layout: header, newline,
// body, digest word, hex digits, newline.
constexpr std::string_view kDigestWord = "digest ";

// Writes all of `bytes` to `descriptor`, through short writes and signals.
bool writeAll(int descriptor, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write that stores nothing also ends the loop, which could otherwise spin; errno may then
    // be unset, so the caller falls back to EIO.
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::string temporaryPathFor(const std::string& path) {
  // One counter serves all threads, and the atomic increment hands each call its own number:
  // process 12 gets "x.tmp.12.0", then "x.tmp.12.1".
  static std::atomic<unsigned> temporaries{0};
  return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + '.' +
         std::to_string(temporaries++);
}

std::optional<std::string> readWholeFile(const std::string& path) {
  // Opening at the end makes tellg() give the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

std::string writeFileWhole(const std::string& path, std::string_view bytes) {
  const std::string temporary = temporaryPathFor(path);
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0)
    return std::strerror(errno);  // NOLINT(concurrency-mt-unsafe): glibc's is thread-safe
  int error = writeAll(descriptor, bytes) ? 0 : (errno != 0 ? errno : EIO);
  // close() can report a delayed write error, so it must come before the rename; an earlier error
  // is kept.
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0) return {};
  ::unlink(temporary.c_str());
  return std::strerror(error);  // NOLINT(concurrency-mt-unsafe): glibc's is thread-safe
}

std::string sealedText(std::string_view header, const std::string& body) {
  return std::string(header) + '\n' + body + std::string(kDigestWord) + hexOf(hashOf(body)) + '\n';
}

std::optional<std::string> unsealedText(std::string_view text, std::string_view header) {
  const std::size_t bodyStart = header.size() + 1;
  // The last occurrence is the seal's own, since the body may hold the same word.
  const std::size_t digestAt = text.rfind(kDigestWord);
  // The size test must precede text[header.size()], which it keeps in range; an empty text stops
  // there at the latest.
  if (text.substr(0, header.size()) != header || text.size() < bodyStart ||
      text[header.size()] != '\n' || digestAt == std::string_view::npos || digestAt < bodyStart ||
      text.back() != '\n')
    return std::nullopt;
  const std::string_view body = text.substr(bodyStart, digestAt - bodyStart);
  const std::size_t digestStart = digestAt + kDigestWord.size();
  if (text.substr(digestStart, text.size() - digestStart - 1) != hexOf(hashOf(body)))
    return std::nullopt;
  return std::string(body);
}

}  // namespace mmlib_format_check
