// The one store of the kit: what the platform's operations record and the
// settings that the Recorder and the project's controls change. One per
// process, created on first use and never destroyed, so that channels may
// still log during static destruction. None of it is exported (exports.map):
// programs reach it only through the tables of the boundary headers.
#ifndef MMLIB_TESTING_SRC_RECORDING_STATE_H
#define MMLIB_TESTING_SRC_RECORDING_STATE_H

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "EvDebug.h"
#include "recording_boundary.h"

namespace mmlib {
namespace testing {
namespace kit {

// The debug level reported while no Recorder lives, and the one a new
// Recorder starts with (MMLibTesting.h names them for programs).
constexpr int kLevelWithoutRecorder = -2147483647 - 1;
constexpr int kRecorderStartLevel = 2147483647;

struct MessageRecord {
  const EvDebug* channel;
  int level;
  const char* textPointer;
  int code;
  long long trackingId;
  const char* prefixPointer;
  std::string prefix;  // its text when not null
  const char* formatPointer;
  std::string format;
  std::string message;  // the format applied to the argument list
};

struct LogIdRecord {
  const char* namePointer;  // only compared with null
  std::string name;
  unsigned int logId;
};

struct InitializeRecord {
  const EvDebug* channel;
  EvDebugFileInstance* instance;
  unsigned int logId;
  long long value;
  bool flag;
  std::string text;
};

// A hook of the project's controls: a function of the program's, its
// context, and how the program releases that context.
struct Hook {
  void (*run)(void*) = nullptr;
  void (*release)(void*) = nullptr;
  void* context = nullptr;
};
using Hooks = std::array<Hook, mmlib_testing_hook_count>;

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
  Hooks hooks;

  // Guarded by `mutex`.
  bool recorderAlive = false;
  bool formatMessages = true;
  bool fixedLogId = false;
  unsigned int logIdResult = 0;
  int initializeResult = 0;
  int pendingThrows = 0;
  std::map<std::string, unsigned int> logIds;  // by name, for the process
  std::vector<MessageRecord> messages;
  std::vector<LogIdRecord> logIdCalls;
  std::vector<InitializeRecord> initializeCalls;
  std::vector<const char*> callOrder;  // the operations' names, literals
  // Counts the clears of the records, so that a waiter that has looked at
  // some of them knows when to start again from the first.
  unsigned long clears = 0;

  // Back to what a new Recorder starts with (the log ids by name stay, so
  // that a name keeps its id). Called with `mutex` held; returns the hooks
  // it took out, for the caller to release once the mutex is unlocked.
  Hooks resetLocked();
  void clearRecordsLocked();
};

State& state();

// Releases hooks taken out of the store; see changeReleasingHooks().
void release(const Hooks& hooks);

// Runs `change(state())` with the store's mutex held, then releases the
// hooks that `change` returns (those it took out of the store, Hooks() for
// none) once the mutex is unlocked: releasing runs the program's code, which
// may call the kit again.
template <typename Change>
void changeReleasingHooks(Change change) {
  State& s = state();
  Hooks taken;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    taken = change(s);
  }
  release(taken);
}

}  // namespace kit
}  // namespace testing
}  // namespace mmlib

#endif  // MMLIB_TESTING_SRC_RECORDING_STATE_H
