// The controls over the kit's recording platform that libMMLib's own tests
// and fuzzers need beyond the public Recorder: every argument of every call
// as given (pointers included), the calls' order, hooks that run inside the
// platform's operations, and settings of the answers. Not installed and not
// part of the kit's interface; the same records and settings as the
// Recorder's, in the same library, reached through the same kind of C
// boundary (recording_boundary.h), built into std types here.
//
// A live Recorder is still needed: without one the kit records nothing.
// Hooks run at the start of their operation, may throw, and must be set
// before channels log from other threads.
#ifndef MMLIB_TESTING_INTERNAL_RECORDING_PLATFORM_H
#define MMLIB_TESTING_INTERNAL_RECORDING_PLATFORM_H

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EvEvent.h"
#include "MMLibTesting.h"
#include "recording_boundary.h"

namespace mmlib {
namespace testing {
namespace internal {

struct HandleCall {
  const EvDebug* channel;
  int level;
  const char* text;  // as given; the library always passes null
  int code;
  long long trackingId;
  const char* prefixPointer;  // as given, to tell null from empty
  std::string prefix;         // its text when not null
  const char* formatPointer;  // as given, to tell the copy from the original
  std::string format;
  std::string message;  // the format applied to the argument list
};

struct InitializeCall {
  const EvDebug* channel;
  EvDebugFileInstance* instance;
  unsigned int logId;
  long long value;
  bool flag;
  std::string text;
};

using Hook = std::function<void()>;

namespace detail {

inline const mmlib_testing_kit_controls& controls() {
  static const mmlib_testing_kit_controls* const table =
      static_cast<const mmlib_testing_kit_controls*>(
          dlsym(RTLD_DEFAULT, MMLIB_TESTING_KIT_CONTROLS_TABLE));
  if (table == nullptr || table->size < sizeof(mmlib_testing_kit_controls)) {
    (void)mmlib::testing::detail::kit();  // says why, when the kit is not loaded at all
    throw std::runtime_error("mmlib::testing: the kit's library has no controls of this build");
  }
  return *table;
}

inline void runHook(void* hook) { (*static_cast<Hook*>(hook))(); }
inline void releaseHook(void* hook) { delete static_cast<Hook*>(hook); }

// The kit owns the copy from here on and releases it when it is replaced.
inline void install(mmlib_testing_hooked_operation operation, Hook hook) {
  if (!hook) {
    controls().setHook(operation, nullptr, nullptr, nullptr);
    return;
  }
  const mmlib_testing_kit_controls& kit = controls();
  kit.setHook(operation, &runHook, &releaseHook, new Hook(std::move(hook)));
}

}  // namespace detail

// Forgets every record, hook and setting, as a new Recorder starts; the
// messages' formats are applied and getLogId answers by name again.
inline void reset() { detail::controls().reset(); }

inline void setDebugLevel(int level) { mmlib::testing::detail::kit().setDebugLevel(level); }
// Off: `message` stays empty and the format is never applied (fuzzing feeds
// formats that are not safe to apply).
inline void setFormatMessages(bool on) { detail::controls().setFormatMessages(on ? 1 : 0); }
// getLogId answers `id` for every name from now on.
inline void setLogIdResult(unsigned int id) { detail::controls().setLogIdResult(id); }
inline void setInitializeResult(int result) {
  mmlib::testing::detail::kit().setInitializeResult(result);
}

inline void onGetDebugLevel(Hook hook) {
  detail::install(mmlib_testing_hook_get_debug_level, std::move(hook));
}
inline void onHandle(Hook hook) { detail::install(mmlib_testing_hook_handle, std::move(hook)); }
inline void onGetLogId(Hook hook) {
  detail::install(mmlib_testing_hook_get_log_id, std::move(hook));
}
inline void onInitialize(Hook hook) {
  detail::install(mmlib_testing_hook_initialize, std::move(hook));
}

// getDebugLevel() calls since the last reset, with or without a Recorder.
inline long getDebugLevelCalls() { return detail::controls().getDebugLevelCalls(); }

inline std::vector<HandleCall> handleCalls() {
  const mmlib::testing::detail::Records records(mmlib::testing::detail::kit().copyRecords(0));
  std::vector<HandleCall> calls;
  for (std::size_t i = 0; i < records->messageCount; ++i) {
    const mmlib_testing_message& m = records->messages[i];
    using mmlib::testing::detail::text;
    calls.push_back(HandleCall{m.channel, m.level, m.textPointer, m.code, m.trackingId,
                               m.prefixPointer, text(m.prefix), m.formatPointer, text(m.format),
                               text(m.message)});
  }
  return calls;
}

// "<null>" for a null name.
inline std::vector<std::string> logIdNames() {
  const mmlib::testing::detail::Records records(mmlib::testing::detail::kit().copyRecords(0));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < records->lookupCount; ++i) {
    const mmlib_testing_log_id_lookup& l = records->lookups[i];
    names.push_back(l.namePointer != nullptr ? mmlib::testing::detail::text(l.name) : "<null>");
  }
  return names;
}

inline std::vector<InitializeCall> initializeCalls() {
  const mmlib::testing::detail::Records records(mmlib::testing::detail::kit().copyRecords(0));
  std::vector<InitializeCall> calls;
  for (std::size_t i = 0; i < records->initializationCount; ++i) {
    const mmlib_testing_initialization& c = records->initializations[i];
    calls.push_back(InitializeCall{c.channel, c.instance, c.logId, c.value, c.flag != 0,
                                   mmlib::testing::detail::text(c.text)});
  }
  return calls;
}

// The names of the recorded operations in the order they were called:
// "getLogId", "initialize", "handleMsgEventDebug_NEW".
inline std::vector<std::string> callOrder() {
  const mmlib::testing::detail::Records records(mmlib::testing::detail::kit().copyRecords(0));
  return std::vector<std::string>(records->calls, records->calls + records->callCount);
}

}  // namespace internal
}  // namespace testing
}  // namespace mmlib

// The name the project's tests have always used for these controls.
namespace recording = mmlib::testing::internal;

#endif  // MMLIB_TESTING_INTERNAL_RECORDING_PLATFORM_H
