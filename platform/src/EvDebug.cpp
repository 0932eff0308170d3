// EvDebug.cpp: the stand-in logging facility: a settable level, named logs, one line per message.
// SPDX-License-Identifier: MIT
//
// Each message is written whole to standard error or to a log file.
#include "EvDebug.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Tells an install that the libWenloLib.so it finds in a prefix is this
// stand-in, not a platform library that must be left alone. Kept although
// nothing reads it here, and kept by strip (it is data, not a symbol).
__attribute__((used)) constexpr char kStandInMarker[] = MMLIB_STANDIN_MARKER;

constexpr int kDefaultDebugLevel = 1;
constexpr const char* kLevelVariable = "WENLO_DEBUG_LEVEL";

// A line longer than this is cut; the newline is always written.
constexpr std::size_t kLineCapacity = 4096;

// getenv races only with a concurrent setenv, which neither this library nor
// libMMLib ever calls; a program that changes its environment while channels
// are being constructed must serialise that itself.
int debugLevelFromEnvironment() {
  const char* text = std::getenv(kLevelVariable);  // NOLINT(concurrency-mt-unsafe)
  if (text == nullptr || *text == '\0') return kDefaultDebugLevel;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) {
    return kDefaultDebugLevel;
  }
  return static_cast<int>(value);
}

}  // namespace

EvDebugFileInstance::EvDebugFileInstance(const char* path)
    : file_(path != nullptr ? std::fopen(path, "a") : nullptr) {}

EvDebugFileInstance::~EvDebugFileInstance() {
  // A destructor has no one to report a failed close to.
  if (file_ != nullptr) (void)std::fclose(file_);
}

bool EvDebugFileInstance::isOpen() { return file_ != nullptr; }

EvDebug::EvDebug()
    : debugLevel_(debugLevelFromEnvironment()), logId_(0), instance_(nullptr) {}

EvDebug::~EvDebug() = default;

int EvDebug::getDebugLevel() { return debugLevel_; }

int EvDebug::handleMsgEventDebug_NEW(int /*level*/, const char* /*text*/,
                                     int /*code*/, long long /*trackingId*/,
                                     const char* prefix, const char* format,
                                     va_list args) {
  char line[kLineCapacity];
  std::size_t used = 0;
  const std::size_t room = sizeof line - 1;  // the newline always fits

  if (prefix != nullptr) {
    std::size_t length = std::strlen(prefix);
    used = length < room ? length : room;
    std::memcpy(line, prefix, used);
  }
  if (format != nullptr && used < room) {
    // vsnprintf writes a NUL in the last byte it may use; the newline goes
    // over it.
    int wanted = std::vsnprintf(line + used, room - used + 1, format, args);
    if (wanted > 0) {
      std::size_t length = static_cast<std::size_t>(wanted);
      used += length < room - used ? length : room - used;
    }
  }
  line[used++] = '\n';

  std::FILE* out = stderr;
  if (instance_ != nullptr && instance_->file_ != nullptr) out = instance_->file_;
  // One fwrite under the stream's lock: lines of different threads stay whole.
  flockfile(out);
  std::size_t written = fwrite_unlocked(line, 1, used, out);
  fflush_unlocked(out);
  funlockfile(out);
  return static_cast<int>(written);
}

unsigned int EvDebug::getLogId(const char* name) {
  static std::mutex mutex;
  static std::unordered_map<std::string, unsigned int> ids;
  std::lock_guard<std::mutex> lock(mutex);
  auto inserted =
      ids.emplace(name != nullptr ? name : "", static_cast<unsigned int>(ids.size() + 1));
  return inserted.first->second;
}

int EvDebug::initialize(EvDebugFileInstance* instance, unsigned int logId,
                        long long /*value*/, bool /*flag*/,
                        const std::string& /*text*/) {
  instance_ = instance;
  logId_ = logId;
  debugLevel_ = debugLevelFromEnvironment();
  return 0;
}
