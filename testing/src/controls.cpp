// The kit's table for the project's own controls (internal/): the same
// store as the Recorder's.
#include <utility>

#include "recording_boundary.h"
#include "recording_state.h"

namespace mmlib {
namespace testing {
namespace kit {

namespace {

void reset() {
  changeReleasingHooks([](State& s) { return s.resetLocked(); });
}

void setFormatMessages(int on) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.formatMessages = on != 0;
}

void setLogIdResult(unsigned int id) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The flag, not the id, switches off the answers by name, so 0 is a usable fixed id;
  // resetLocked() clears both.
  s.fixedLogId = true;
  s.logIdResult = id;
}

void setHook(int operation, void (*run)(void*), void (*releaseContext)(void*), void* context) {
  if (operation < 0 || operation >= mmlib_testing_hook_count) return;
  changeReleasingHooks([=](State& s) {
    Hooks replaced;
    Hook& slot = s.hooks[static_cast<std::size_t>(operation)];
    // release() walks the whole array and skips entries without a release function, so the old
    // hook can sit in entry 0 whichever operation it came from.
    replaced[0] = slot;
    slot = Hook{run, releaseContext, context};
    // Stored after the slot is written: run() in recording_platform.cpp loads this flag with
    // acquire, so a thread that reads true also sees the new hook.
    s.hooksInstalled.store(true, std::memory_order_release);
    return replaced;
  });
}

long getDebugLevelCalls() { return state().debugLevelCalls; }

}  // namespace

}  // namespace kit
}  // namespace testing
}  // namespace mmlib

extern "C" MMLIB_TESTING_API const mmlib_testing_kit_controls mmlib_testing_kit_controls_v1 = {
    sizeof(mmlib_testing_kit_controls),     mmlib::testing::kit::reset,
    mmlib::testing::kit::setFormatMessages, mmlib::testing::kit::setLogIdResult,
    mmlib::testing::kit::setHook,           mmlib::testing::kit::getDebugLevelCalls,
};
