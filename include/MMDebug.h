// MMDebug: the debug channel of the media-management layer.
//
// Every message method first asks the platform facility for the channel's
// current debug level and returns at once, having done nothing else, when the
// message's level is above it. A message that passes this gate has "%I64d" in
// its format rewritten to "%lld", gets its prefix text, and is handed to
// EvDebug::handleMsgEventDebug_NEW with the caller's arguments. From the gate
// on nothing escapes: running out of memory or any exception thrown by the
// facility drops the message, and the call returns as if it had been logged.
// An exception thrown by getDebugLevel() itself does reach the caller.
//
// Null pointers: a null `format` drops the message right after the gate
// (nothing is composed, allocated or handed on, no column widens); a null
// `tag` is written as the empty text.
//
// Threads: one object may log from many threads at once, as far as the
// facility allows. initialize2() is set-up and must not run concurrently with
// logging on the same object.
//
// Define MMLIB_CHECK_FORMATS before including this header to have GCC and
// Clang check the arguments of each call against its format. It is off by
// default because "%I64d", which this channel accepts, draws warnings.
#ifndef MMLIB_MMDEBUG_H
#define MMLIB_MMDEBUG_H

#include <atomic>
#include <cstdint>

#include "EvEvent.h"

#ifndef MMLIB_API
#define MMLIB_API __attribute__((visibility("default")))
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
  // Constructs the EvEvent base; both column widths start at 2.
  MMDebug();
  virtual ~MMDebug();

  // Looks up the log called `logName` with EvDebug::getLogId, then calls
  // initialize(instance, that id, value, flag, an empty text) and returns its
  // result. Lets every exception through.
  int initialize2(EvDebugFileInstance* instance, const char* logName,
                  long long value, bool flag);

  // Plain messages, without prefix text and with tracking id -123456. The
  // integers after `level` are accepted and ignored.
  void mmdebug(int level, int, const char* format, ...) MMLIB_PRINTF(4, 5);
  void mmdebug(int level, int, int, const char* format, ...) MMLIB_PRINTF(5, 6);
  void mmerror(int level, int, const char* format, ...) MMLIB_PRINTF(4, 5);

  // Tagged messages with the prefix "[tag]", cut to 510 characters. mmDebug
  // hands on tracking id 0, mmError -123456.
  void mmDebug(int level, int, const char* tag, const char* format, ...)
      MMLIB_PRINTF(5, 6);
  void mmError(int level, int, const char* tag, const char* format, ...)
      MMLIB_PRINTF(5, 6);

  // Column-aligned messages with the prefix " tag [column] ". The prefix is
  // cut to 511 characters; a column text is never cut to its width.
  //
  // Identifier column: `idText` as it stands, or an empty column when its
  // leading decimal value (read as atol does) is -1. The column is filled to
  // the widest identifier this object has written, at least 2. A null
  // `idText` drops the message. Tracking id -123456.
  void DebugMM(int level, int, const char* tag, const char* idText,
               const char* format, ...) MMLIB_PRINTF(6, 7);
  // Number column: `number` in decimal, or an empty column for -1; filled to
  // the widest number this object has written, at least 2. Hands on
  // `trackingId` when it is 0 or more, else -123456.
  void DebugMM(int level, int, const char* tag, long long trackingId,
               int number, const char* format, ...) MMLIB_PRINTF(7, 8);
  // Label column of fixed width 20: `label`, or "N/A " when it is null.
  // Hands on `trackingId` when it is 0 or more, else -123456.
  void DebugMM(int level, int, const char* tag, const char* label,
               long long trackingId, const char* format, ...)
      MMLIB_PRINTF(7, 8);

 private:
  // Widths of the number and identifier columns. They only grow, by a
  // lock-free fetch-max, so threads sharing the object may race on them.
  std::atomic<std::uint32_t> numberWidth;
  std::atomic<std::uint32_t> idTextWidth;
};

#undef MMLIB_PRINTF

#endif  // MMLIB_MMDEBUG_H
