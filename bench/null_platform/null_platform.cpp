// null_platform.cpp: the definitions of what null_platform.h declares.
// SPDX-License-Identifier: MIT
#include "null_platform.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// The stand-in's line capacity, so the composed line costs what it does there.
constexpr std::size_t kLineCapacity = 4096;

std::atomic<int> levelForNewChannels{0};

// What benchmark::DoNotOptimize does, without Google Benchmark's header, whose
// stream set-up would make this library depend on libbenchmark: the compiler
// must assume that the text is read, so it cannot drop its composition.
void keep(const char* text) { asm volatile("" : : "r"(text) : "memory"); }

}  // namespace

void null_platform::setDebugLevel(int level) {
  levelForNewChannels.store(level, std::memory_order_relaxed);
}

EvDebugFileInstance::EvDebugFileInstance(const char*) : file_(nullptr) {}
EvDebugFileInstance::~EvDebugFileInstance() = default;
bool EvDebugFileInstance::isOpen() { return false; }

EvDebug::EvDebug()
    : debugLevel_(levelForNewChannels.load(std::memory_order_relaxed)),
      logId_(0),
      instance_(nullptr) {}
EvDebug::~EvDebug() = default;

int EvDebug::getDebugLevel() { return debugLevel_; }

int EvDebug::handleMsgEventDebug_NEW(int /*level*/, const char* /*text*/,
                                     int /*code*/, long long /*trackingId*/,
                                     const char* prefix, const char* format,
                                     va_list args) {
  char line[kLineCapacity];
  std::size_t used = 0;
  if (prefix != nullptr) {
    const std::size_t length = std::strlen(prefix);
    used = length < sizeof line - 1 ? length : sizeof line - 1;
    std::memcpy(line, prefix, used);
  }
  int wanted = 0;
  if (format != nullptr) {
    wanted = std::vsnprintf(line + used, sizeof line - used, format, args);
  }
  // The line is complete here; a facility would write it now.
  keep(line);
  return wanted > 0 ? static_cast<int>(used) + wanted : static_cast<int>(used);
}

unsigned int EvDebug::getLogId(const char*) { return 1; }

int EvDebug::initialize(EvDebugFileInstance* instance, unsigned int logId,
                        long long /*value*/, bool /*flag*/,
                        const std::string& /*text*/) {
  instance_ = instance;
  logId_ = logId;
  debugLevel_ = levelForNewChannels.load(std::memory_order_relaxed);
  return 0;
}

EvEvent::EvEvent() = default;
EvEvent::~EvEvent() = default;
