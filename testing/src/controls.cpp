// The project's own controls over the kit's store (internal/recording_platform.h).
#include <utility>

#include "recording_state.h"

namespace mmlib {
namespace testing {
namespace internal {

namespace {

void install(Hook& slot, Hook hook) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  slot = std::move(hook);
  s.hooksInstalled.store(true, std::memory_order_release);
}

}  // namespace

void reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.resetLocked();
}

void setDebugLevel(int level) { state().debugLevel = level; }

void setFormatMessages(bool on) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.formatMessages = on;
}

void setLogIdResult(unsigned int id) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.fixedLogId = true;
  s.logIdResult = id;
}

void setInitializeResult(int result) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.initializeResult = result;
}

void onGetDebugLevel(Hook hook) { install(state().getDebugLevelHook, std::move(hook)); }
void onHandle(Hook hook) { install(state().handleHook, std::move(hook)); }
void onGetLogId(Hook hook) { install(state().getLogIdHook, std::move(hook)); }
void onInitialize(Hook hook) { install(state().initializeHook, std::move(hook)); }

long getDebugLevelCalls() { return state().debugLevelCalls; }

std::vector<HandleCall> handleCalls() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.handleCalls;
}

std::vector<std::string> logIdNames() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<std::string> names;
  for (const LogIdCall& call : s.logIdCalls) {
    names.push_back(call.namePointer != nullptr ? call.name : "<null>");
  }
  return names;
}

std::vector<InitializeCall> initializeCalls() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.initializeCalls;
}

std::vector<std::string> callOrder() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.callOrder;
}

}  // namespace internal
}  // namespace testing
}  // namespace mmlib
