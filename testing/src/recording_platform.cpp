// The platform's operations that libMMLib calls, implemented from the
// platform headers it was built against: each records its arguments in the
// kit's store (a message with its format applied) while a Recorder lives.
#include <cstdio>
#include <string>
#include <utility>

#include "EvEvent.h"
#include "MMLibTesting.h"
#include "recording_state.h"

namespace {

using mmlib::testing::kit::State;
using mmlib::testing::kit::state;

// Formats in two passes, first to measure and then to write. The first pass consumes a copy of the
// list, because a va_list that vsnprintf has read cannot be read again.
std::string formatArguments(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return "<format error>";
  // One byte more than the text, for the terminator vsnprintf writes: "abc" measures 3, is written
  // into 4 bytes and is cut back to 3.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  (void)std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void run(const State& s, mmlib_testing_hooked_operation operation) {
  if (!s.hooksInstalled.load(std::memory_order_acquire)) return;
  const mmlib::testing::kit::Hook& hook = s.hooks[operation];
  // A null run is normal here: the flag covers all operations together, so a hook on one leaves
  // the slots of the others empty.
  if (hook.run != nullptr) hook.run(hook.context);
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
  run(s, mmlib_testing_hook_get_debug_level);
  // Read after the hook, so a level the hook sets is the answer to this very call.
  return s.debugLevel.load(std::memory_order_relaxed);
}

int EvDebug::handleMsgEventDebug_NEW(int level, const char* text, int code, long long trackingId,
                                     const char* prefix, const char* format, va_list args) {
  State& s = state();
  // Before the lock, since the mutex is not recursive and a hook may call the kit; a hook that
  // throws leaves the message unrecorded.
  run(s, mmlib_testing_hook_handle);
  mmlib::testing::kit::MessageRecord record{this,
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
    // Counted down before the throw: with 2 pending, the next two messages throw and go
    // unrecorded, and the third is stored.
    --s.pendingThrows;
    throw mmlib::testing::HandOffFailure();
  }
  if (s.formatMessages && format != nullptr) record.message = formatArguments(format, args);
  s.messages.push_back(std::move(record));
  s.callOrder.push_back("handleMsgEventDebug_NEW");
  s.recorded.notify_all();
  return 0;
}

unsigned int EvDebug::getLogId(const char* name) {
  State& s = state();
  run(s, mmlib_testing_hook_get_log_id);
  const std::string text = name != nullptr ? name : "";
  std::lock_guard<std::mutex> lock(s.mutex);
  unsigned int id = s.logIdResult;
  if (!s.fixedLogId) {
    // The size is read before the insertion, so ids start at 1: "A" gets 1, "B" gets 2, and a
    // second "A" finds its entry and gets 1 again. A null name shares the id of the empty one.
    id = s.logIds.emplace(text, static_cast<unsigned int>(s.logIds.size() + 1)).first->second;
  }
  // Only the record depends on a Recorder; the id is answered either way.
  if (s.recorderAlive) {
    s.logIdCalls.push_back({name, text, id});
    s.callOrder.push_back("getLogId");
  }
  return id;
}

int EvDebug::initialize(EvDebugFileInstance* instance, unsigned int logId, long long value,
                        bool flag, const std::string& text) {
  State& s = state();
  run(s, mmlib_testing_hook_initialize);
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.recorderAlive) return 0;
  s.initializeCalls.push_back({this, instance, logId, value, flag, text});
  s.callOrder.push_back("initialize");
  return s.initializeResult;
}

EvEvent::EvEvent() = default;
EvEvent::~EvEvent() = default;

mmlib::testing::HandOffFailure::HandOffFailure()
    : std::runtime_error("mmlib::testing: hand-off failed as throwOnHandOff() asked") {}
mmlib::testing::HandOffFailure::~HandOffFailure() = default;
