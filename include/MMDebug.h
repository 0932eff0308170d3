// MMDebug.h: MMDebug, the debug channel of the media-management layer.
// SPDX-License-Identifier: MIT
/// @file MMDebug.h
/// @brief MMDebug, the debug channel of the media-management layer.
///
/// Language: C++98 and every later standard, with one class definition in all
/// of them, so translation units of different modes may share objects. Under
/// `-pedantic`, C++98 and C++03 want `-Wno-long-long`: `long long` is the
/// interface's own 64-bit type.
///
/// Define `MMLIB_CHECK_FORMATS` before including this header to have GCC and
/// Clang check the arguments of each message call against its format
/// (warnings of `-Wformat`). It is off by default because "%I64d", which this
/// channel accepts, draws warnings. It changes no symbol.
#ifndef MMLIB_MMDEBUG_H
#define MMLIB_MMDEBUG_H

#include "EvEvent.h"
#include "MMLibExport.h"
#include "MMLibVersion.h"

/// @cond MMLIB_INTERNAL

// The destructor overrides EvEvent's; said so where the language can, which
// changes neither the class's members nor its layout.
#if __cplusplus >= 201103L
#define MMLIB_OVERRIDE override
#else
#define MMLIB_OVERRIDE
#endif

// Positions count the implicit `this` as argument 1.
#if defined(MMLIB_CHECK_FORMATS) && (defined(__GNUC__) || defined(__clang__))
#define MMLIB_PRINTF(format_index, first_arg) \
  __attribute__((format(printf, format_index, first_arg)))
#else
#define MMLIB_PRINTF(format_index, first_arg)
#endif
/// @endcond

/// @brief The debug channel: a platform event through which a program writes
/// its diagnostic and error messages.
///
/// A program constructs one, sets it up once with initialize2() and then logs
/// through its message methods. What holds for every message method:
///
/// - **Level gate**: the first thing each one does is ask the platform
///   facility for the channel's current debug level
///   (EvDebug::getDebugLevel()). When the message's `level` is above it, the
///   call returns at once, having done nothing else: no allocation, no
///   formatting, no column change.
/// - **Hand-off**: a message that passes the gate has "%I64d" in its format
///   rewritten to "%lld" in a heap copy, wherever it stands: "%%I64d" too
///   becomes "%%lld" and prints "%lld", not the text written (to print
///   "%I64d" itself, pass it as a "%s" argument). It then gets its prefix
///   text, and is handed with the caller's arguments to
///   EvDebug::handleMsgEventDebug_NEW(). The arguments must match the format
///   as printf's do (see `MMLIB_CHECK_FORMATS` in MMDebug.h).
/// - **Exceptions**: from the gate on nothing escapes. Running out of memory
///   or any exception thrown by the facility drops the message, and the call
///   returns as if it had been logged; the heap copy is always released. An
///   exception thrown by getDebugLevel() itself reaches the caller (nothing is
///   allocated by then), and so does the unwinding of a cancelled thread.
/// - **Null pointers**: a null `format` drops the message right after the
///   gate (nothing is composed, allocated or handed on, no column widens); a
///   null `tag` is written as the empty text.
/// - **Long texts**: prefixes are composed in a 512-character buffer on the
///   stack and cut to fit it, never written beyond it. How long a message may
///   grow once formatted is the facility's bound (the stand-in cuts a line at
///   4095 characters).
/// - **Threads**: one object may log from many threads at once, as far as the
///   facility allows; the column widths are updated without locks.
///   initialize2() is set-up and must not run concurrently with logging on
///   the same object.
/// - **Copies**: the two column widths are plain 32-bit fields, the same in
///   every language mode, so MMDebug is copied and assigned implicitly,
///   exactly when its EvEvent base can be, and a copy carries both widths and
///   widens its own from then on. A copy reads them plainly: copying an object
///   while another thread logs through it is the caller's affair.
///
/// The text parameters are `char*` or `const char*` exactly as the binary
/// interface has them; none of them is kept after the call returns.
class MMLIB_API MMDebug : public EvEvent {
 public:
  /// Constructs the EvEvent base; both column widths start at 2. Lets through
  /// whatever the platform's constructor throws.
  MMDebug();
  /// Destroys the EvEvent base. Must not run while another thread logs
  /// through the object.
  virtual ~MMDebug() MMLIB_OVERRIDE;

  /// @brief Sets the channel up: looks up the log called `logName` with
  /// EvDebug::getLogId(), then calls EvDebug::initialize() with `instance`,
  /// that id, `value`, `flag` and an empty text.
  ///
  /// Both pointers are handed on as they are, null included (the stand-in
  /// reads a null name as the empty one and a null instance as standard
  /// error). Catches nothing: every exception reaches the caller.
  ///
  /// @param instance the log file to write to, or null for the facility's
  ///        default destination
  /// @param logName  the name of the log
  /// @param value    handed on to EvDebug::initialize() untouched
  /// @param flag     handed on to EvDebug::initialize() untouched
  /// @return what EvDebug::initialize() returns
  int initialize2(EvDebugFileInstance* instance, const char* logName,
                  long long value, bool flag);

  /// @brief A plain message: no prefix text, tracking id -123456.
  ///
  /// The integers after `level` are accepted and ignored, so the two mmdebug()
  /// overloads and mmerror() differ only in how many they take.
  /// @param level  the message's level: written when at most the channel's
  /// @param format a printf format ("%I64d" reads as "%lld"); the variable
  ///        arguments follow it
  void mmdebug(int level, int, const char* format, ...) MMLIB_PRINTF(4, 5);
  /// @brief As the first mmdebug(), with one more ignored integer.
  /// @param level  the message's level
  /// @param format a printf format, followed by its arguments
  void mmdebug(int level, int, int, const char* format, ...) MMLIB_PRINTF(5, 6);
  /// @brief The error twin of the first mmdebug(): the same gate and hand-off.
  /// @param level  the message's level
  /// @param format a printf format, followed by its arguments
  void mmerror(int level, int, const char* format, ...) MMLIB_PRINTF(4, 5);

  /// @brief A tagged message with the prefix "[tag]"; tracking id 0.
  ///
  /// The prefix is cut to 510 characters (a tag of 509 characters or more
  /// loses its closing bracket).
  /// @param level  the message's level
  /// @param tag    the text between the brackets; null is the empty tag
  /// @param format a printf format, followed by its arguments
  void mmDebug(int level, int, const char* tag, const char* format, ...)
      MMLIB_PRINTF(5, 6);
  /// @brief As mmDebug(), with tracking id -123456.
  /// @param level  the message's level
  /// @param tag    the text between the brackets; null is the empty tag
  /// @param format a printf format, followed by its arguments
  void mmError(int level, int, const char* tag, const char* format, ...)
      MMLIB_PRINTF(5, 6);

  /// @brief A column-aligned message with an identifier column, prefix
  /// " tag [column] "; tracking id -123456.
  ///
  /// The three DebugMM() overloads compose the prefix " tag [column] ", cut
  /// to 511 characters. A column text is never cut to its width. A widened
  /// column stays widened even when its message is then dropped.
  ///
  /// The identifier column holds `idText` as it stands, or is empty when its
  /// leading decimal value (read as `atol` does) is -1. It is filled to the
  /// widest identifier this object has written, at least 2. A null `idText`
  /// drops the message after the gate and widens nothing.
  /// @param level  the message's level
  /// @param tag    the tag before the column; null is the empty tag
  /// @param idText the identifier shown in the column
  /// @param format a printf format, followed by its arguments
  void DebugMM(int level, int, const char* tag, const char* idText,
               const char* format, ...) MMLIB_PRINTF(6, 7);
  /// @brief A column-aligned message with a number column.
  ///
  /// The column holds `number` in decimal, or is empty for -1; it is filled
  /// to the widest number this object has written, at least 2.
  /// @param level      the message's level
  /// @param tag        the tag before the column; null is the empty tag
  /// @param trackingId handed on when it is 0 or more, else -123456
  /// @param number     the number shown in the column
  /// @param format     a printf format, followed by its arguments
  void DebugMM(int level, int, const char* tag, long long trackingId,
               int number, const char* format, ...) MMLIB_PRINTF(7, 8);
  /// @brief A column-aligned message with a label column of fixed width 20.
  ///
  /// The column holds `label`, or "N/A " when it is null; a longer label is
  /// written whole and widens nothing.
  /// @param level      the message's level
  /// @param tag        the tag before the column; null is the empty tag
  /// @param label      the text shown in the column
  /// @param trackingId handed on when it is 0 or more, else -123456
  /// @param format     a printf format, followed by its arguments
  void DebugMM(int level, int, const char* tag, const char* label,
               long long trackingId, const char* format, ...)
      MMLIB_PRINTF(7, 8);

 private:
  // Widths of the number and identifier columns: plain 32-bit fields, as in
  // the interface this class stands for, the same in every language mode.
  // They only grow; threads sharing the object may widen them at once, which
  // the library does with atomic operations on the fields themselves (see
  // the class's Copies above).
  unsigned int numberWidth;
  unsigned int idTextWidth;
};

#undef MMLIB_PRINTF
#undef MMLIB_OVERRIDE

#endif  // MMLIB_MMDEBUG_H
