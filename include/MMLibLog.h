// MMLibLog.h: the call-site gate of MMDebug. Needs C++11 or later.
// SPDX-License-Identifier: MIT
#if __cplusplus < 201103L
#error "MMLibLog.h needs C++11 or later: compile with -std=c++11 or a later standard"
#endif

/// @file MMLibLog.h
/// @brief The call-site gate of MMDebug: macros that ask for the channel's
/// level in the caller and call a message method only when the message
/// passes.
///
/// A message method of MMDebug is a call into libMMLib, which asks the
/// platform for the channel's level and returns when the message is above it.
/// A suppressed message so costs two calls across shared libraries, and its
/// arguments are evaluated before the method is even called. The macros here
/// ask the platform for the level in the caller:
///
/// @code
/// MMLIB_LOG(debug, mmDebug, 3, 0, "LIB", "slots %s", slotTable().c_str());
/// @endcode
///
/// has the effect of `debug.mmDebug(3, 0, "LIB", "slots %s", ...)`, but at a
/// debug level below 3 it costs one call of `debug.getDebugLevel()` and
/// `slotTable()` is never called. What changes for the caller: the arguments
/// of a suppressed message are not evaluated, so their side effects do not
/// happen.
///
/// The program calls the platform's `getDebugLevel()` itself, so it links the
/// platform library and needs its directory on its run-time path: link
/// `MMLib::Log` (CMake) or use pkg-config's `mmlib-log`, which bring both.
///
/// Threads: the gate reads nothing but the channel's level, and the
/// rate-limited sites keep their state in lock-free atomics, so any of these
/// macros may run on many threads at once as far as the method itself may.
///
/// From C++20 on each message's literal format is checked at compile time
/// against its arguments (see #MMLIB_LOG_NO_FORMAT_CHECK); from C++14 on a
/// format that is not a literal is checked at run time, when the message is
/// emitted (see #MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK). The macros' machinery is
/// in MMLibLogInternal.h, which is not for direct use.
#ifndef MMLIB_MMLIBLOG_H
#define MMLIB_MMLIBLOG_H

#include "MMDebug.h"
#include "MMLibLogInternal.h"

// For g++, an error in the use of a macro below is reported at the line that
// uses it, not at the line of this header that defines it (as clang does).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC system_header
#endif

#ifdef MMLIB_DOXYGEN
/// @brief Defined by the program (an integer constant expression) before it
/// includes MMLibLog.h: the highest level that the macros here log at all.
///
/// Every message of these macros whose level is above it is dropped without
/// asking the channel and without evaluating its arguments; for a constant
/// level the compiler removes the call altogether, while its arguments still
/// compile and are format-checked. A level known only at run time is compared
/// with it first. #MMLIB_LOG_ON answers false above it. Messages logged by
/// calling the methods directly are not affected. Not defined: no limit.
#define MMLIB_LOG_MAX_LEVEL
/// @brief Defined by the program before the first include of MMLibLog.h: the
/// macros leave out the C++20 compile-time check of each message's format
/// against its arguments. Below C++20 there is no such check either way.
#define MMLIB_LOG_NO_FORMAT_CHECK
/// @brief Defined by the program before the first include of MMLibLog.h: the
/// macros leave out the run-time check of formats that are not literals.
///
/// With the check (C++14 and later), a message that passes the gate and
/// whose format is not an array of const char (a `const char*`, a `char`
/// buffer) has its format read against the types of its arguments, after
/// the default promotions, before the method is called. A format that suits
/// them is handed on as by the direct call; one that the C++20 check would
/// refuse is not applied to them: the same method logs, at the same level
/// and with the same tag and column, "%s" and a text of at most 511
/// characters that names the problem and quotes the format. Nothing is
/// allocated or thrown beyond what the method does. C++11 has no such check.
#define MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK
#endif

/// @brief Calls `channel.method(level, ...)` when `level` passes the
/// channel's gate; otherwise evaluates none of the message's arguments.
///
/// - Evaluates `level` once (converted to int, as the method's parameter is),
///   then `channel` once (an MMDebug, not a pointer to one), then calls
///   `channel.getDebugLevel()` once. When `level` is at most its answer, it
///   evaluates the remaining arguments once and calls
///   `channel.method(level, ...)`; otherwise it evaluates none of them.
/// - The method runs its own gate again: an emitted message asks the platform
///   twice, and a level lowered in between drops the message in the method.
/// - `method` is any message method (`mmdebug`, `mmerror`, `mmDebug`,
///   `mmError`, `DebugMM`); overloads resolve as for a direct call, and
///   `MMLIB_CHECK_FORMATS` (defined before the first include of MMDebug.h)
///   checks the arguments against the format at the macro's call site.
/// - An exception from `getDebugLevel()` reaches the caller before any
///   argument is evaluated; the method swallows everything after its own
///   gate, as ever.
/// - A statement: it needs its semicolon and may be the body of an unbraced
///   `if` or `else`.
/// - Above #MMLIB_LOG_MAX_LEVEL, when the program defines it, the message is
///   dropped before the channel is asked.
/// - From C++14 on, a format that is not an array of const char is read
///   against the arguments' types before the method is called, and one that
///   does not suit them is replaced (see #MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK).
#define MMLIB_LOG(channel, method, level, ...) \
  MMLIB_LOG_GATE_(true, channel, method, level, __VA_ARGS__)

/// @brief Whether a message at `level` passes the channel's gate now: one
/// call of `channel.getDebugLevel()`, each argument evaluated once.
///
/// For a block that prepares a message's arguments (glog's `VLOG_IS_ON`).
/// False above #MMLIB_LOG_MAX_LEVEL, when the program defines it, without
/// asking the channel.
#ifdef MMLIB_LOG_MAX_LEVEL
#define MMLIB_LOG_ON(channel, level) \
  (::mmlib::log_internal::isOnBelow((channel), (level), (MMLIB_LOG_MAX_LEVEL)))
#else
#define MMLIB_LOG_ON(channel, level) (::mmlib::log_internal::isOn((channel), (level)))
#endif

/// @brief As #MMLIB_LOG, but logs only the 1st, (n+1)th, (2n+1)th... of the
/// occurrences that pass the channel's gate; every one when `n` <= 0 (as for
/// `n` = 1).
///
/// Each expansion keeps its own count (a template one per instantiation, an
/// inline function one per program), shared by all threads without a lock;
/// only the occurrences that pass the gate are counted, the others are
/// suppressed as by #MMLIB_LOG. `n` is evaluated once for each occurrence
/// that passes the gate.
#define MMLIB_LOG_EVERY_N(n, channel, method, level, ...)                            \
  do {                                                                               \
    static ::mmlib::log_internal::OccurrenceCount mmlib_log_site_;                   \
    MMLIB_LOG_GATE_(mmlib_log_site_.everyN(n), channel, method, level, __VA_ARGS__); \
  } while (false)

/// @brief As #MMLIB_LOG, but logs only the first `n` of the occurrences that
/// pass the channel's gate; none when `n` <= 0.
///
/// The count is kept and `n` evaluated as for #MMLIB_LOG_EVERY_N.
#define MMLIB_LOG_FIRST_N(n, channel, method, level, ...)                            \
  do {                                                                               \
    static ::mmlib::log_internal::OccurrenceCount mmlib_log_site_;                   \
    MMLIB_LOG_GATE_(mmlib_log_site_.firstN(n), channel, method, level, __VA_ARGS__); \
  } while (false)

/// @brief As #MMLIB_LOG, but logs the first of the occurrences that pass the
/// channel's gate, then at most one per `seconds` (a double) of the steady
/// clock: the first occurrence at least that long after the last one logged.
/// Every one when `seconds` <= 0.
///
/// The state is kept and `seconds` evaluated as for #MMLIB_LOG_EVERY_N; of
/// threads that race for one interval exactly one logs.
#define MMLIB_LOG_EVERY_SEC(seconds, channel, method, level, ...)                         \
  do {                                                                                    \
    static ::mmlib::log_internal::IntervalGate mmlib_log_site_;                           \
    MMLIB_LOG_GATE_(mmlib_log_site_.admit(seconds), channel, method, level, __VA_ARGS__); \
  } while (false)

#endif  // MMLIB_MMLIBLOG_H
