#include "recording_state.h"

namespace mmlib {
namespace testing {
namespace internal {

State& state() {
  // Never destroyed: a channel may log from a static destructor, after this
  // library's own statics would be gone.
  static State* const instance = new State;
  return *instance;
}

void State::clearRecordsLocked() {
  handleCalls.clear();
  logIdCalls.clear();
  initializeCalls.clear();
  callOrder.clear();
  ++clears;
}

void State::resetLocked() {
  clearRecordsLocked();
  debugLevel = recorderAlive ? kRecorderStartLevel : kLevelWithoutRecorder;
  debugLevelCalls = 0;
  formatMessages = true;
  fixedLogId = false;
  logIdResult = 0;
  initializeResult = 0;
  pendingThrows = 0;
  if (hooksInstalled.exchange(false)) {
    getDebugLevelHook = handleHook = getLogIdHook = initializeHook = nullptr;
  }
}

}  // namespace internal
}  // namespace testing
}  // namespace mmlib
