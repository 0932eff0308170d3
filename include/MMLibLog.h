// MMLibLog.h: the call-site gate of MMDebug. Needs C++11 or later.
#if __cplusplus < 201103L
#error "MMLibLog.h needs C++11 or later: compile with -std=c++11 or a later standard"
#endif
//
// A message method of MMDebug is a call into libMMLib, which asks the
// platform for the channel's level and returns when the message is above it.
// A suppressed message so costs two calls across shared libraries, and its
// arguments are evaluated before the method is even called. The macros here
// ask the platform for the level in the caller, and call the method only when
// the message passes:
//
//   MMLIB_LOG(debug, mmDebug, 3, 0, "LIB", "slots %s", slotTable().c_str());
//
// has the effect of debug.mmDebug(3, 0, "LIB", "slots %s", ...), but at a
// debug level below 3 it costs one call of debug.getDebugLevel() and
// slotTable() is never called. What changes for the caller: the arguments of
// a suppressed message are not evaluated, so their side effects do not happen.
//
// Contract of MMLIB_LOG(channel, method, level, ...):
// - Evaluates `level` once (converted to int, as the method's parameter is),
//   then `channel` once (an MMDebug, not a pointer to one), then calls
//   channel.getDebugLevel() once. When `level` is at most its answer, it
//   evaluates the remaining arguments once and calls
//   channel.method(level, ...); otherwise it evaluates none of them.
// - The method runs its own gate again: an emitted message asks the platform
//   twice, and a level lowered in between drops the message in the method.
// - `method` is any message method (mmdebug, mmerror, mmDebug, mmError,
//   DebugMM); overloads resolve as for a direct call, and MMLIB_CHECK_FORMATS
//   (defined before the first include of MMDebug.h) checks the arguments
//   against the format at the macro's call site.
// - An exception from getDebugLevel() reaches the caller before any argument
//   is evaluated; the method swallows everything after its own gate, as ever.
// - A statement: it needs its semicolon and may be the body of an unbraced
//   if or else.
//
// The program calls the platform's getDebugLevel() itself, so it links the
// platform library and needs its directory on its run-time path: link
// MMLib::Log (CMake) or use pkg-config's mmlib-log, which bring both.
//
// Threads: the gate reads nothing but the channel's level, and the
// rate-limited sites below keep their state in lock-free atomics, so any of
// these may run on many threads at once as far as the method itself may.
#ifndef MMLIB_MMLIBLOG_H
#define MMLIB_MMLIBLOG_H

#include <time.h>

#include <cstdint>

#include "MMDebug.h"

// The rate-limited sites' state is read and written with the compilers'
// atomic builtins, and the steady clock read with clock_gettime(), as
// std::atomic and std::chrono::steady_clock do: <atomic> and <chrono> would
// cost every includer more compile time than the whole gate.
namespace mmlib {
namespace log_internal {

static_assert(__atomic_always_lock_free(sizeof(long long), 0),
              "the rate-limited call sites need lock-free 64-bit atomics");

// The channel's own getDebugLevel(), as MMLIB_LOG calls it.
template <typename Channel>
bool isOn(Channel& channel, int level) {
  return level <= channel.getDebugLevel();
}
template <typename Channel>
bool isOnBelow(Channel& channel, int level, int maxLevel) {
  return level <= maxLevel && isOn(channel, level);
}

// The state of one MMLIB_LOG_EVERY_N or MMLIB_LOG_FIRST_N site: how many
// occurrences have passed its gate. Constant-initialised, so a function-local
// static of it needs no guard and no destructor.
class OccurrenceCount {
 public:
  constexpr OccurrenceCount() : passed_(0) {}

  // Counts one occurrence; true for the 1st, (n+1)th, (2n+1)th... of them,
  // and for every one when n <= 0.
  bool everyN(long long n) {
    const unsigned long long index = __atomic_fetch_add(&passed_, 1ULL, __ATOMIC_RELAXED);
    return n <= 1 || index % static_cast<unsigned long long>(n) == 0;
  }

  // Counts one occurrence; true for the first n of them, none when n <= 0.
  // Once n have passed it stops counting, so the site's cache line is only
  // read from then on.
  bool firstN(long long n) {
    if (n <= 0) return false;
    const unsigned long long limit = static_cast<unsigned long long>(n);
    if (__atomic_load_n(&passed_, __ATOMIC_RELAXED) >= limit) return false;
    return __atomic_fetch_add(&passed_, 1ULL, __ATOMIC_RELAXED) < limit;
  }

 private:
  unsigned long long passed_;  // only through __atomic builtins
};

// The state of one MMLIB_LOG_EVERY_SEC site: the steady clock's time, in
// nanoseconds, from which the next occurrence may be logged.
class IntervalGate {
 public:
  constexpr IntervalGate() : next_(kAnyTime) {}

  // True for the first occurrence, then for the first one at least `seconds`
  // after the last admitted one; for every occurrence when seconds <= 0.
  bool admit(double seconds) {
    // Without a wait nothing is kept: an occurrence whose clock reading is
    // older than another thread's must pass too.
    if (!(seconds > 0)) return true;
    return admitAt(steadyNanoseconds(), seconds);
  }

  // The same at the time `now` (nanoseconds of the steady clock). Of threads
  // that race for one interval exactly one wins the exchange.
  bool admitAt(std::int64_t now, double seconds) {
    const std::int64_t interval = toNanoseconds(seconds);
    const std::int64_t next = now > kLatest - interval ? kLatest : now + interval;
    std::int64_t expected = __atomic_load_n(&next_, __ATOMIC_RELAXED);
    while (now >= expected) {
      if (__atomic_compare_exchange_n(&next_, &expected, next, true, __ATOMIC_RELAXED,
                                      __ATOMIC_RELAXED)) {
        return true;
      }
    }
    return false;
  }

 private:
  static constexpr std::int64_t kAnyTime = INT64_MIN;
  static constexpr std::int64_t kLatest = INT64_MAX;

  // Not a positive number (NaN included): no wait. Beyond the clock's range
  // (about 292 years): never again.
  static std::int64_t toNanoseconds(double seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds >= 9.2e9) return kLatest;
    return static_cast<std::int64_t>(seconds * 1e9);
  }

  // The steady clock (CLOCK_MONOTONIC, which std::chrono::steady_clock
  // reads on Linux) in nanoseconds.
  static std::int64_t steadyNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  }

  std::int64_t next_;  // only through __atomic builtins
};

}  // namespace log_internal
}  // namespace mmlib

// MMLIB_LOG_MAX_LEVEL: a program that defines it (an integer constant
// expression) before including this header drops every message of these
// macros whose level is above it without asking the channel and without
// evaluating its arguments; for a constant level the compiler removes the
// call altogether, while its arguments still compile and are format-checked.
// A level known only at run time is compared with it first. MMLIB_LOG_ON
// answers false above it. Messages logged by calling the methods directly are
// not affected.
#ifdef MMLIB_LOG_MAX_LEVEL
#define MMLIB_LOG_KEPT_(level) ((level) <= (MMLIB_LOG_MAX_LEVEL))
#else
#define MMLIB_LOG_KEPT_(level) true
#endif

// The gate of every statement macro; `admitted` is asked only for an
// occurrence that passed the channel's level. A passing message is marked
// unlikely, so that the compiler lays the suppressed path out as the straight
// one and moves the call with its arguments aside.
#if defined(__GNUC__) || defined(__clang__)
#define MMLIB_LOG_UNLIKELY_(condition) __builtin_expect(!!(condition), 0)
#else
#define MMLIB_LOG_UNLIKELY_(condition) (condition)
#endif
// C++20: the same gate and statement macros, defined there with each
// message's format checked at compile time (MMLIB_LOG_NO_FORMAT_CHECK, defined
// before the first include, leaves the check out).
#if __cplusplus >= 202002L && !defined(MMLIB_LOG_NO_FORMAT_CHECK)
#include "MMLibLogFormatCheck.h"
#else
#define MMLIB_LOG_GATE_(admitted, channel, method, level, ...)                          \
  do {                                                                                  \
    const int mmlib_log_level_ = (level);                                               \
    if (MMLIB_LOG_KEPT_(mmlib_log_level_)) {                                            \
      auto&& mmlib_log_channel_ = (channel);                                            \
      if (MMLIB_LOG_UNLIKELY_(mmlib_log_level_ <= mmlib_log_channel_.getDebugLevel() && \
                              (admitted)))                                              \
        mmlib_log_channel_.method(mmlib_log_level_, __VA_ARGS__);                       \
    }                                                                                   \
  } while (false)
#endif

// channel.method(level, ...) when `level` passes the channel's gate; see the
// contract at the top.
#ifndef MMLIB_LOG_FORMAT_CHECKED_
#define MMLIB_LOG(channel, method, level, ...) \
  MMLIB_LOG_GATE_(true, channel, method, level, __VA_ARGS__)
#endif

// Whether a message at `level` passes the channel's gate now: one call of
// channel.getDebugLevel(). For a block that prepares a message's arguments
// (glog's VLOG_IS_ON). Each argument is evaluated once.
#ifdef MMLIB_LOG_MAX_LEVEL
#define MMLIB_LOG_ON(channel, level) \
  (::mmlib::log_internal::isOnBelow((channel), (level), (MMLIB_LOG_MAX_LEVEL)))
#else
#define MMLIB_LOG_ON(channel, level) (::mmlib::log_internal::isOn((channel), (level)))
#endif

// Rate-limited call sites. Each expansion keeps its own state (a template
// keeps one per instantiation, an inline function one per program), shared by
// all threads without a lock, and counts only the occurrences that pass the
// channel's gate; the others are suppressed as by MMLIB_LOG. `n` and
// `seconds` are evaluated once for each occurrence that passes the gate.
//
// MMLIB_LOG_EVERY_N: logs the 1st, (n+1)th, (2n+1)th... of those
// occurrences; every one when n <= 0 (as for n = 1).
#ifndef MMLIB_LOG_FORMAT_CHECKED_
#define MMLIB_LOG_EVERY_N(n, channel, method, level, ...)                            \
  do {                                                                               \
    static ::mmlib::log_internal::OccurrenceCount mmlib_log_site_;                   \
    MMLIB_LOG_GATE_(mmlib_log_site_.everyN(n), channel, method, level, __VA_ARGS__); \
  } while (false)

// MMLIB_LOG_FIRST_N: logs the first n of them; none when n <= 0.
#define MMLIB_LOG_FIRST_N(n, channel, method, level, ...)                            \
  do {                                                                               \
    static ::mmlib::log_internal::OccurrenceCount mmlib_log_site_;                   \
    MMLIB_LOG_GATE_(mmlib_log_site_.firstN(n), channel, method, level, __VA_ARGS__); \
  } while (false)

// MMLIB_LOG_EVERY_SEC: logs the first of them, then at most one per `seconds`
// (a double) of the steady clock: the first occurrence at least that long
// after the last one logged. Every one when seconds <= 0.
#define MMLIB_LOG_EVERY_SEC(seconds, channel, method, level, ...)                         \
  do {                                                                                    \
    static ::mmlib::log_internal::IntervalGate mmlib_log_site_;                           \
    MMLIB_LOG_GATE_(mmlib_log_site_.admit(seconds), channel, method, level, __VA_ARGS__); \
  } while (false)
#endif

#endif  // MMLIB_MMLIBLOG_H
