// MMDebug: the debug channel of the media-management layer.
//
// A program constructs one, sets it up once with initialize2() and then logs
// through its message methods. What holds for every message method:
//
// Level gate: the first thing each one does is ask the platform facility for
// the channel's current debug level (getDebugLevel()). When the message's
// `level` is above it, the call returns at once, having done nothing else: no
// allocation, no formatting, no column change.
//
// Hand-off: a message that passes the gate has "%I64d" in its format
// rewritten to "%lld" in a heap copy, gets its prefix text, and is handed with
// the caller's arguments to EvDebug::handleMsgEventDebug_NEW. The arguments
// must match the format as printf's do (see MMLIB_CHECK_FORMATS below).
//
// Exceptions: from the gate on nothing escapes. Running out of memory or any
// exception thrown by the facility drops the message, and the call returns as
// if it had been logged; the heap copy is always released. An exception
// thrown by getDebugLevel() itself reaches the caller (nothing is allocated
// by then), and so does the unwinding of a cancelled thread.
//
// Null pointers: a null `format` drops the message right after the gate
// (nothing is composed, allocated or handed on, no column widens); a null
// `tag` is written as the empty text.
//
// Long texts: prefixes are composed in a 512-character buffer on the stack
// and cut to fit it, never written beyond it. How long a message may grow
// once formatted is the facility's bound (the stand-in cuts a line at 4095
// characters).
//
// Threads: one object may log from many threads at once, as far as the
// facility allows; the column widths are updated without locks. initialize2()
// is set-up and must not run concurrently with logging on the same object.
//
// Define MMLIB_CHECK_FORMATS before including this header to have GCC and
// Clang check the arguments of each call against its format (warnings of
// -Wformat). It is off by default because "%I64d", which this channel
// accepts, draws warnings. It changes no symbol.
//
// Language: C++98 and every later standard, with one class definition in all
// of them, so translation units of different modes may share objects. Under
// -pedantic, C++98 and C++03 want -Wno-long-long: long long is the
// interface's own 64-bit type.
#ifndef MMLIB_MMDEBUG_H
#define MMLIB_MMDEBUG_H

#include "EvEvent.h"
#include "MMLibVersion.h"

#ifndef MMLIB_API
#define MMLIB_API __attribute__((visibility("default")))
#endif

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

class MMLIB_API MMDebug : public EvEvent {
 public:
  // Constructs the EvEvent base; both column widths start at 2. Lets through
  // whatever the platform's constructor throws.
  MMDebug();
  // Destroys the EvEvent base. Must not run while another thread logs
  // through the object.
  virtual ~MMDebug() MMLIB_OVERRIDE;

  // Looks up the log called `logName` with EvDebug::getLogId, then calls
  // initialize(instance, that id, value, flag, an empty text) and returns its
  // result. Both pointers are handed on as they are, null included (the
  // stand-in reads a null name as the empty one and a null instance as
  // standard error). Catches nothing: every exception reaches the caller.
  int initialize2(EvDebugFileInstance* instance, const char* logName,
                  long long value, bool flag);

  // Plain messages: no prefix text, tracking id -123456. The integers after
  // `level` are accepted and ignored, so the three differ only in how many
  // they take.
  void mmdebug(int level, int, const char* format, ...) MMLIB_PRINTF(4, 5);
  // As the first mmdebug, with one more ignored integer.
  void mmdebug(int level, int, int, const char* format, ...) MMLIB_PRINTF(5, 6);
  // The error twin of the first mmdebug: the same gate and hand-off.
  void mmerror(int level, int, const char* format, ...) MMLIB_PRINTF(4, 5);

  // Tagged message with the prefix "[tag]", which is cut to 510 characters
  // (a tag of 509 characters or more loses its closing bracket). Tracking id
  // 0.
  void mmDebug(int level, int, const char* tag, const char* format, ...)
      MMLIB_PRINTF(5, 6);
  // As mmDebug, with tracking id -123456.
  void mmError(int level, int, const char* tag, const char* format, ...)
      MMLIB_PRINTF(5, 6);

  // Column-aligned messages with the prefix " tag [column] ", cut to 511
  // characters. A column text is never cut to its width. A widened column
  // stays widened even when its message is then dropped.
  //
  // Identifier column: `idText` as it stands, or an empty column when its
  // leading decimal value (read as atol does) is -1. The column is filled to
  // the widest identifier this object has written, at least 2. A null
  // `idText` drops the message after the gate and widens nothing. Tracking id
  // -123456.
  void DebugMM(int level, int, const char* tag, const char* idText,
               const char* format, ...) MMLIB_PRINTF(6, 7);
  // Number column: `number` in decimal, or an empty column for -1; filled to
  // the widest number this object has written, at least 2. Hands on
  // `trackingId` when it is 0 or more, else -123456.
  void DebugMM(int level, int, const char* tag, long long trackingId,
               int number, const char* format, ...) MMLIB_PRINTF(7, 8);
  // Label column of fixed width 20: `label`, or "N/A " when it is null; a
  // longer label is written whole and widens nothing. Hands on `trackingId`
  // when it is 0 or more, else -123456.
  void DebugMM(int level, int, const char* tag, const char* label,
               long long trackingId, const char* format, ...)
      MMLIB_PRINTF(7, 8);

 private:
  // Widths of the number and identifier columns: plain 32-bit fields, as in
  // the interface this class stands for, the same in every language mode.
  // They only grow; threads sharing the object may widen them at once, which
  // the library does with atomic operations on the fields themselves. So
  // MMDebug is copied and assigned implicitly, exactly when its EvEvent base
  // can be, and a copy carries both widths. A copy reads them plainly:
  // copying an object while another thread logs through it is the caller's
  // affair.
  unsigned int numberWidth;
  unsigned int idTextWidth;
};

#undef MMLIB_PRINTF
#undef MMLIB_OVERRIDE

#endif  // MMLIB_MMDEBUG_H
