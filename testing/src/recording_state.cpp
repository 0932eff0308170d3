#include "recording_state.h"

#include <utility>

namespace mmlib {
namespace testing {
namespace kit {

State& state() {
  // Never destroyed: a channel may log from a static destructor, after this
  // library's own statics would be gone.
  static State* const instance = new State;
  return *instance;
}

void State::clearRecordsLocked() {
  messages.clear();
  logIdCalls.clear();
  initializeCalls.clear();
  callOrder.clear();
  ++clears;
}

Hooks State::resetLocked() {
  clearRecordsLocked();
  debugLevel = recorderAlive ? kRecorderStartLevel : kLevelWithoutRecorder;
  debugLevelCalls = 0;
  formatMessages = true;
  fixedLogId = false;
  logIdResult = 0;
  initializeResult = 0;
  pendingThrows = 0;
  Hooks released;
  if (hooksInstalled.exchange(false)) std::swap(released, hooks);
  return released;
}

void release(const Hooks& hooks) {
  for (const Hook& hook : hooks) {
    if (hook.release != nullptr) hook.release(hook.context);
  }
}

}  // namespace kit
}  // namespace testing
}  // namespace mmlib
