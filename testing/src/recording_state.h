// The one store of the kit: what the platform's operations record and the
// settings that the Recorder and the project's controls change. One per
// process, created on first use and never destroyed, so that channels may
// still log during static destruction.
#ifndef MMLIB_TESTING_SRC_RECORDING_STATE_H
#define MMLIB_TESTING_SRC_RECORDING_STATE_H

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "recording_platform.h"

namespace mmlib {
namespace testing {
namespace internal {

struct LogIdCall {
  const char* namePointer;  // only compared with null
  std::string name;
  unsigned int logId;
};

struct State {
  std::mutex mutex;
  std::condition_variable recorded;  // notified under `mutex` for each message

  // Read without the mutex: getDebugLevel() takes no lock and allocates
  // nothing, so that a suppressed message costs the library's own work only.
  std::atomic<int> debugLevel{kLevelWithoutRecorder};
  std::atomic<long> debugLevelCalls{0};
  // Set when a hook has been installed; the hooks themselves are written only
  // while no channel logs (see recording_platform.h), and never touched when
  // none was installed, so programs that use none race on nothing.
  std::atomic<bool> hooksInstalled{false};
  Hook getDebugLevelHook, handleHook, getLogIdHook, initializeHook;

  // Guarded by `mutex`.
  bool recorderAlive = false;
  bool formatMessages = true;
  bool fixedLogId = false;
  unsigned int logIdResult = 0;
  int initializeResult = 0;
  int pendingThrows = 0;
  std::map<std::string, unsigned int> logIds;  // by name, for the process
  std::vector<HandleCall> handleCalls;
  std::vector<LogIdCall> logIdCalls;
  std::vector<InitializeCall> initializeCalls;
  std::vector<std::string> callOrder;
  // Counts the clears of the records, so that a waiter that has looked at
  // some of them knows when to start again from the first.
  unsigned long clears = 0;

  // Back to what a new Recorder starts with (the log ids by name stay, so
  // that a name keeps its id). Called with `mutex` held.
  void resetLocked();
  void clearRecordsLocked();
};

State& state();

}  // namespace internal
}  // namespace testing
}  // namespace mmlib

#endif  // MMLIB_TESTING_SRC_RECORDING_STATE_H
