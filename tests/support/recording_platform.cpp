/*
 * Implements the platform's classes so that calls to EvDebug are recorded in one process-wide
 * State. A test calls reset(), presets levels, results and hooks, drives a channel and reads the
 * records back as copies. getDebugLevel() counts its calls, while the other three operations run
 * their hook, then store their arguments under the mutex. A hook runs outside the lock, so it may
 * read the records without deadlock, and one that throws leaves no entry from its call.
 */
#include "recording_platform.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace recording {
namespace {

struct State {
  // Guards the record lists, formatMessages and the two results. The hooks are run, and set by the
  // on... functions, without it.
  std::mutex mutex;
  // Atomic, so getDebugLevel() can use them without the mutex while channels log on several
  // threads.
  std::atomic<int> debugLevel{0};
  std::atomic<long> debugLevelCalls{0};
  bool formatMessages = true;
  unsigned int logIdResult = 17;
  int initializeResult = 0;
  Hook getDebugLevelHook, handleHook, getLogIdHook, initializeHook;
  std::vector<HandleCall> handleCalls;
  std::vector<std::string> logIdNames;
  std::vector<InitializeCall> initializeCalls;
  std::vector<std::string> callOrder;
};

// Built on first use, so a static object in another source file can log before main.
State& state() {
  static State instance;
  return instance;
}

// Measures first, then writes: "after %d" with 7 gives a length of 7, a buffer of 8 for the
// terminating NUL, and a text cut back to 7. The measuring pass works on a copy because vsnprintf
// uses up its argument list.
std::string formatArguments(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return "<format error>";
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(&text[0], text.size(), format, args);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void run(const Hook& hook) {
  if (hook) hook();
}

}  // namespace

void reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // These values repeat State's initial ones and have to change with them.
  s.debugLevel = 0;
  s.debugLevelCalls = 0;
  s.formatMessages = true;
  s.logIdResult = 17;
  s.initializeResult = 0;
  s.getDebugLevelHook = s.handleHook = s.getLogIdHook = s.initializeHook = nullptr;
  s.handleCalls.clear();
  s.logIdNames.clear();
  s.initializeCalls.clear();
  s.callOrder.clear();
}

void setDebugLevel(int level) { state().debugLevel = level; }
void setFormatMessages(bool on) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().formatMessages = on;
}
void setLogIdResult(unsigned int id) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().logIdResult = id;
}
void setInitializeResult(int result) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().initializeResult = result;
}
void onGetDebugLevel(Hook hook) { state().getDebugLevelHook = std::move(hook); }
void onHandle(Hook hook) { state().handleHook = std::move(hook); }
void onGetLogId(Hook hook) { state().getLogIdHook = std::move(hook); }
void onInitialize(Hook hook) { state().initializeHook = std::move(hook); }

long getDebugLevelCalls() { return state().debugLevelCalls; }

std::vector<HandleCall> handleCalls() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().handleCalls;
}
std::vector<std::string> logIdNames() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().logIdNames;
}
std::vector<InitializeCall> initializeCalls() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().initializeCalls;
}
std::vector<std::string> callOrder() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().callOrder;
}

}  // namespace recording

using recording::state;

EvDebugFileInstance::EvDebugFileInstance(const char*) : file_(nullptr) {}
EvDebugFileInstance::~EvDebugFileInstance() = default;
bool EvDebugFileInstance::isOpen() { return false; }

EvDebug::EvDebug() : debugLevel_(0), logId_(0), instance_(nullptr) {}
EvDebug::~EvDebug() = default;

int EvDebug::getDebugLevel() {
  ++state().debugLevelCalls;
  // Comes before the level is read, so a hook that calls setDebugLevel() changes this call's
  // answer.
  recording::run(state().getDebugLevelHook);
  return state().debugLevel;
}

int EvDebug::handleMsgEventDebug_NEW(int level, const char* text, int code,
                                     long long trackingId, const char* prefix,
                                     const char* format, va_list args) {
  recording::run(state().handleHook);
  // Copies the texts at once, since the caller may reuse its buffers after the call; the pointers
  // are kept for comparison.
  recording::HandleCall call{this,          level,  text, code, trackingId, prefix,
                             prefix ? prefix : "", format, format ? format : "",
                             std::string()};
  std::lock_guard<std::mutex> lock(state().mutex);
  if (state().formatMessages && format != nullptr) {
    call.message = recording::formatArguments(format, args);
  }
  state().handleCalls.push_back(std::move(call));
  state().callOrder.emplace_back("handleMsgEventDebug_NEW");
  return 0;
}

unsigned int EvDebug::getLogId(const char* name) {
  recording::run(state().getLogIdHook);
  std::lock_guard<std::mutex> lock(state().mutex);
  // A std::string cannot be built from null, and the marker keeps null apart from an empty name.
  state().logIdNames.emplace_back(name ? name : "<null>");
  state().callOrder.emplace_back("getLogId");
  return state().logIdResult;
}

int EvDebug::initialize(EvDebugFileInstance* instance, unsigned int logId,
                        long long value, bool flag, const std::string& text) {
  recording::run(state().initializeHook);
  std::lock_guard<std::mutex> lock(state().mutex);
  state().initializeCalls.push_back({this, instance, logId, value, flag, text});
  state().callOrder.emplace_back("initialize");
  return state().initializeResult;
}

EvEvent::EvEvent() = default;
EvEvent::~EvEvent() = default;
