// The platform's operations that libMMLib calls, implemented from the
// platform headers it was built against: each records its arguments in the
// kit's store (a message with its format applied) while a Recorder lives.
#include <cstdio>
#include <string>
#include <utility>

#include "EvEvent.h"
#include "recording_state.h"

namespace {

using mmlib::testing::internal::Hook;
using mmlib::testing::internal::State;
using mmlib::testing::internal::state;

std::string formatArguments(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return "<format error>";
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  (void)std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void run(const State& s, const Hook& hook) {
  if (s.hooksInstalled.load(std::memory_order_acquire) && hook) hook();
}

}  // namespace

EvDebugFileInstance::EvDebugFileInstance(const char*) : file_(nullptr) {}
EvDebugFileInstance::~EvDebugFileInstance() = default;
bool EvDebugFileInstance::isOpen() { return false; }

EvDebug::EvDebug() : debugLevel_(0), logId_(0), instance_(nullptr) {}
EvDebug::~EvDebug() = default;

int EvDebug::getDebugLevel() {
  State& s = state();
  s.debugLevelCalls.fetch_add(1, std::memory_order_relaxed);
  run(s, s.getDebugLevelHook);
  return s.debugLevel.load(std::memory_order_relaxed);
}

int EvDebug::handleMsgEventDebug_NEW(int level, const char* text, int code, long long trackingId,
                                     const char* prefix, const char* format, va_list args) {
  State& s = state();
  run(s, s.handleHook);
  mmlib::testing::internal::HandleCall call{this,
                                            level,
                                            text,
                                            code,
                                            trackingId,
                                            prefix,
                                            prefix != nullptr ? prefix : "",
                                            format,
                                            format != nullptr ? format : "",
                                            std::string()};
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.recorderAlive) return 0;
  if (s.pendingThrows > 0) {
    --s.pendingThrows;
    throw mmlib::testing::HandOffFailure();
  }
  if (s.formatMessages && format != nullptr) call.message = formatArguments(format, args);
  s.handleCalls.push_back(std::move(call));
  s.callOrder.emplace_back("handleMsgEventDebug_NEW");
  s.recorded.notify_all();
  return 0;
}

unsigned int EvDebug::getLogId(const char* name) {
  State& s = state();
  run(s, s.getLogIdHook);
  const std::string text = name != nullptr ? name : "";
  std::lock_guard<std::mutex> lock(s.mutex);
  unsigned int id = s.logIdResult;
  if (!s.fixedLogId) {
    id = s.logIds.emplace(text, static_cast<unsigned int>(s.logIds.size() + 1)).first->second;
  }
  if (s.recorderAlive) {
    s.logIdCalls.push_back({name, text, id});
    s.callOrder.emplace_back("getLogId");
  }
  return id;
}

int EvDebug::initialize(EvDebugFileInstance* instance, unsigned int logId, long long value,
                        bool flag, const std::string& text) {
  State& s = state();
  run(s, s.initializeHook);
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.recorderAlive) return 0;
  s.initializeCalls.push_back({this, instance, logId, value, flag, text});
  s.callOrder.emplace_back("initialize");
  return s.initializeResult;
}

EvEvent::EvEvent() = default;
EvEvent::~EvEvent() = default;
