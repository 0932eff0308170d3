// Waiting on the kit's store for any timeout a caller may give: timeouts are
// clamped rather than added to the clock, where milliseconds::max() and its
// like overflow and would end the wait before it began.
#ifndef MMLIB_TESTING_SRC_DEADLINE_H
#define MMLIB_TESTING_SRC_DEADLINE_H

#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>

namespace mmlib {
namespace testing {
namespace kit {

// A point on the steady clock, in its ticks; kNever for no end.
constexpr long long kNever = LLONG_MAX;

// `timeoutMs` from now: now itself for 0 or less, kNever for a timeout that
// reaches past the end of the clock's range.
long long deadlineAfter(long long timeoutMs);

// Waits on `changed` until `done()` holds or `deadline` has passed; true
// when `done()` holds.
template <typename Done>
bool waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
               long long deadline, Done done) {
  if (deadline == kNever) {
    changed.wait(lock, done);
    return true;
  }
  using clock = std::chrono::steady_clock;
  return changed.wait_until(lock, clock::time_point(clock::duration(deadline)), done);
}

}  // namespace kit
}  // namespace testing
}  // namespace mmlib

#endif  // MMLIB_TESTING_SRC_DEADLINE_H
