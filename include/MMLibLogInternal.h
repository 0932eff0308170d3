// MMLibLogInternal.h: the machinery of MMLibLog.h's macros.
// SPDX-License-Identifier: MIT
//
// Not for direct use: MMLibLog.h includes it, and its names may change in any
// release. The rate-limited sites' state, the level checks of MMLIB_LOG_ON and
// the gate that every statement macro expands to. Needs C++11.
#ifndef MMLIB_MMLIBLOGINTERNAL_H
#define MMLIB_MMLIBLOGINTERNAL_H

/// @cond MMLIB_INTERNAL
#include <time.h>

#include <cstdint>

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

// The C++20 check of a message's format against its arguments, unless
// MMLIB_LOG_NO_FORMAT_CHECK is defined before the first include.
#if __cplusplus >= 202002L && !defined(MMLIB_LOG_NO_FORMAT_CHECK)
#define MMLIB_LOG_FORMAT_CHECK_ 1
#include "MMLibLogFormatCheck.h"
#endif

// The run-time check of formats that are not literals, from C++14 on (the
// dialect's least standard), unless MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK is
// defined before the first include.
#if __cplusplus >= 201402L && !defined(MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK)
#define MMLIB_LOG_RUNTIME_FORMAT_CHECK_ 1
#include "MMLibLogRuntimeCheck.h"
#endif

// For g++, an error in a statement (a wrong argument count, an unknown
// method, a format that fails its check) is reported at the line that uses
// the macro, not at the lines below that define it; clang does so anyway,
// and would hide warnings on the caller's arguments in a system header.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC system_header
#endif

// Whether a message at `level` is kept at all (MMLIB_LOG_MAX_LEVEL).
#ifdef MMLIB_LOG_MAX_LEVEL
#define MMLIB_LOG_KEPT_(level) ((level) <= (MMLIB_LOG_MAX_LEVEL))
#else
#define MMLIB_LOG_KEPT_(level) true
#endif

// A passing message is marked unlikely, so that the compiler lays the
// suppressed path out as the straight one and moves the call with its
// arguments aside.
#if defined(__GNUC__) || defined(__clang__)
#define MMLIB_LOG_UNLIKELY_(condition) __builtin_expect(!!(condition), 0)
#else
#define MMLIB_LOG_UNLIKELY_(condition) (condition)
#endif

// The hook of the format check: a call of the method's mirror in
// mmlib::log_format_check, in a branch that is never taken; empty before
// C++20 and with MMLIB_LOG_NO_FORMAT_CHECK.
#ifdef MMLIB_LOG_FORMAT_CHECK_
#define MMLIB_LOG_CHECK_FORMAT_(method, ...) \
  if (false) ::mmlib::log_format_check::method(__VA_ARGS__);
#else
#define MMLIB_LOG_CHECK_FORMAT_(method, ...)
#endif

// The call of an emitted message. With the run-time check, the method's
// mirror in mmlib::log_runtime_check makes it; the direct call stands beside
// it in a branch that is never taken, so that the compiler's own format
// warnings (MMLIB_CHECK_FORMATS) and mmlib-format-check, which finds the
// methods' calls, still see the caller's call as written.
#ifdef MMLIB_LOG_RUNTIME_FORMAT_CHECK_
#define MMLIB_LOG_EMIT_(channel, method, ...)                   \
  {                                                             \
    if (false)                                                  \
      channel.method(__VA_ARGS__);                              \
    else                                                        \
      ::mmlib::log_runtime_check::method(channel, __VA_ARGS__); \
  }
#else
#define MMLIB_LOG_EMIT_(channel, method, ...) channel.method(__VA_ARGS__)
#endif

// A statement's arguments after its level. From C++20 on a statement without
// them stays a call with none (not one with an empty argument), so that the
// compiler reports what is missing.
#if __cplusplus >= 202002L
#define MMLIB_LOG_ARGUMENTS_(level, ...) level __VA_OPT__(, ) __VA_ARGS__
#else
#define MMLIB_LOG_ARGUMENTS_(level, ...) level, __VA_ARGS__
#endif

// The gate of every statement macro; `admitted` is asked only for an
// occurrence that passed the channel's level.
#define MMLIB_LOG_GATE_(admitted, channel, method, level, ...)                           \
  do {                                                                                   \
    const int mmlib_log_level_ = (level);                                                \
    MMLIB_LOG_CHECK_FORMAT_(method, MMLIB_LOG_ARGUMENTS_(mmlib_log_level_, __VA_ARGS__)) \
    if (MMLIB_LOG_KEPT_(mmlib_log_level_)) {                                             \
      auto&& mmlib_log_channel_ = (channel);                                             \
      if (MMLIB_LOG_UNLIKELY_(mmlib_log_level_ <= mmlib_log_channel_.getDebugLevel() &&  \
                              (admitted)))                                               \
        MMLIB_LOG_EMIT_(mmlib_log_channel_, method,                                      \
                        MMLIB_LOG_ARGUMENTS_(mmlib_log_level_, __VA_ARGS__));            \
    }                                                                                    \
  } while (false)
/// @endcond

#endif  // MMLIB_MMLIBLOGINTERNAL_H
