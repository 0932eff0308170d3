// The kit's table for MMLibTesting.h: the Recorder's operations over the
// store, which a Recorder switches on for its lifetime. Nothing thrown here
// crosses the boundary; a failure is a result.
#include <new>

#include "MMLibTestingBoundary.h"
#include "deadline.h"
#include "recording_state.h"
#include "records.h"

namespace mmlib {
namespace testing {
namespace kit {

namespace {

int startRecorder() {
  bool started = false;
  changeReleasingHooks([&started](State& s) {
    if (s.recorderAlive) return Hooks();
    s.recorderAlive = started = true;
    return s.resetLocked();
  });
  return started ? 1 : 0;
}

void stopRecorder() {
  changeReleasingHooks([](State& s) {
    s.recorderAlive = false;
    return s.resetLocked();
  });
}

void setDebugLevel(int level) { state().debugLevel = level; }

void setInitializeResult(int result) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.initializeResult = result;
}

void clear() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.clearRecordsLocked();
}

void throwOnHandOff(int count) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.pendingThrows = count > 0 ? count : 0;
}

int pendingThrows() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.pendingThrows;
}

const mmlib_testing_records* copyRecords(std::size_t firstMessage) {
  State& s = state();
  try {
    std::lock_guard<std::mutex> lock(s.mutex);
    return copyRecordsLocked(s, firstMessage);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int waitForMessages(std::size_t count, long long timeoutMs) {
  State& s = state();
  const long long deadline = deadlineAfter(timeoutMs);
  std::unique_lock<std::mutex> lock(s.mutex);
  return waitUntil(s.recorded, lock, deadline, [&s, count] { return s.messages.size() >= count; })
             ? 1
             : 0;
}

int awaitMessages(mmlib_testing_cursor* cursor, long long deadline,
                  const mmlib_testing_records** fresh) {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    // After a clear() the records start again from the first, however many
    // were looked at before it and however many have come since: their
    // count alone cannot tell.
    if (cursor->clears != s.clears) {
      cursor->clears = s.clears;
      cursor->seen = 0;
    }
    if (s.messages.size() > cursor->seen) break;
    const std::size_t seen = cursor->seen;
    const unsigned long clears = cursor->clears;
    if (!waitUntil(s.recorded, lock, deadline, [&s, seen, clears] {
          return s.messages.size() != seen || s.clears != clears;
        })) {
      return 0;
    }
  }
  try {
    *fresh = copyRecordsLocked(s, cursor->seen);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  cursor->seen = s.messages.size();
  return 1;
}

}  // namespace

}  // namespace kit
}  // namespace testing
}  // namespace mmlib

extern "C" MMLIB_TESTING_API const mmlib_testing_kit mmlib_testing_kit_v1 = {
    sizeof(mmlib_testing_kit),
    sizeof(mmlib_testing_message),
    sizeof(mmlib_testing_log_id_lookup),
    sizeof(mmlib_testing_initialization),
    sizeof(mmlib_testing_records),
    mmlib::testing::kit::startRecorder,
    mmlib::testing::kit::stopRecorder,
    mmlib::testing::kit::setDebugLevel,
    mmlib::testing::kit::setInitializeResult,
    mmlib::testing::kit::clear,
    mmlib::testing::kit::throwOnHandOff,
    mmlib::testing::kit::pendingThrows,
    mmlib::testing::kit::copyRecords,
    mmlib::testing::kit::releaseRecords,
    mmlib::testing::kit::waitForMessages,
    mmlib::testing::kit::deadlineAfter,
    mmlib::testing::kit::awaitMessages,
};
