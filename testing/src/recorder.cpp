// The public Recorder: a view of the kit's store, which it switches on for
// its lifetime.
#include <stdexcept>

#include "MMLibTesting.h"
#include "recording_state.h"

namespace mmlib {
namespace testing {

using internal::State;
using internal::state;

namespace {

Message toMessage(const internal::HandleCall& call) {
  return Message{call.channel, call.level,  call.trackingId, call.prefixPointer != nullptr,
                 call.prefix,  call.format, call.message};
}

}  // namespace

HandOffFailure::HandOffFailure()
    : std::runtime_error("mmlib::testing: hand-off failed as throwOnHandOff() asked") {}
HandOffFailure::~HandOffFailure() = default;

Recorder::Recorder() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.recorderAlive) {
    throw std::logic_error("mmlib::testing::Recorder: another Recorder is alive");
  }
  s.recorderAlive = true;
  s.resetLocked();
}

Recorder::~Recorder() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.recorderAlive = false;
  s.resetLocked();
}

void Recorder::setDebugLevel(int level) { state().debugLevel = level; }

void Recorder::setInitializeResult(int result) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.initializeResult = result;
}

std::vector<Message> Recorder::messages() const {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<Message> all;
  all.reserve(s.handleCalls.size());
  for (const internal::HandleCall& call : s.handleCalls) all.push_back(toMessage(call));
  return all;
}

std::vector<LogIdLookup> Recorder::logIdLookups() const {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<LogIdLookup> all;
  for (const internal::LogIdCall& call : s.logIdCalls) {
    all.push_back(LogIdLookup{call.namePointer != nullptr, call.name, call.logId});
  }
  return all;
}

std::vector<Initialization> Recorder::initializations() const {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<Initialization> all;
  for (const internal::InitializeCall& call : s.initializeCalls) {
    all.push_back(
        Initialization{call.channel, call.instance, call.logId, call.value, call.flag, call.text});
  }
  return all;
}

void Recorder::clear() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.clearRecordsLocked();
}

void Recorder::throwOnHandOff(int count) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.pendingThrows = count > 0 ? count : 0;
}

int Recorder::pendingThrows() const {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.pendingThrows;
}

bool Recorder::waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  return s.recorded.wait_for(lock, timeout, [&s, count] { return s.handleCalls.size() >= count; });
}

bool Recorder::waitForMessage(const std::function<bool(const Message&)>& matches,
                              std::chrono::milliseconds timeout) const {
  State& s = state();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::size_t checked = 0;  // of the records since the clear seen last
  unsigned long clears = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    clears = s.clears;
  }
  // After a clear() the records start again from the first, however many
  // were looked at before it and however many came after it.
  const auto freshRecords = [&s, &checked, &clears] {
    if (s.clears != clears) {
      clears = s.clears;
      checked = 0;
    }
    return s.handleCalls.size() > checked;
  };
  for (;;) {
    std::vector<Message> fresh;
    {
      std::unique_lock<std::mutex> lock(s.mutex);
      if (!s.recorded.wait_until(lock, deadline, freshRecords)) return false;
      for (std::size_t i = checked; i < s.handleCalls.size(); ++i) {
        fresh.push_back(toMessage(s.handleCalls[i]));
      }
      checked = s.handleCalls.size();
    }
    for (const Message& message : fresh) {
      if (matches(message)) return true;
    }
  }
}

}  // namespace testing
}  // namespace mmlib
