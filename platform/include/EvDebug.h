// Stand-in for the platform logging facility of libWenloLib.so.
//
// It declares the operations that libMMLib calls, with the platform's own
// signatures, and defines them in platform/src so that every call crosses into
// libWenloLib.so exactly as it does with the real library. Nothing here is
// inline.
//
// Settings of this stand-in:
//   WENLO_DEBUG_LEVEL  the channel's debug level (a decimal int, default 1),
//                      read when an EvDebug is constructed and again by
//                      initialize(). Messages at or below it are written.
//   destination        standard error, or the file of the EvDebugFileInstance
//                      handed to initialize().
//
// Like the platform's own headers these compile as C++98 and every later
// standard, long long being the platform's 64-bit type.
#ifndef WENLO_EVDEBUG_H
#define WENLO_EVDEBUG_H

#include <cstdarg>
#include <cstdio>
#include <string>

// A log file that a channel may write to. Opened for appending on
// construction; the file is closed when the instance is destroyed, which must
// not happen while a channel still logs to it.
class EvDebugFileInstance {
 public:
  explicit EvDebugFileInstance(const char* path);
  ~EvDebugFileInstance();

  // False when the file could not be opened; the channel then writes to
  // standard error.
  bool isOpen();

 private:
  // Not copyable: an instance owns its file. Declared and never defined, the
  // way that works in every language mode, so the class is the same in all.
  EvDebugFileInstance(const EvDebugFileInstance&);
  EvDebugFileInstance& operator=(const EvDebugFileInstance&);

  friend class EvDebug;
  std::FILE* file_;
};

class EvDebug {
 public:
  EvDebug();
  ~EvDebug();

  // The channel's current debug level. Thread-safe.
  int getDebugLevel();

  // Formats `format` with `args` into a bounded buffer and writes one line,
  // `prefix` (when not null) then the message, to the channel's destination.
  // Lines from several threads never interleave. `text` and `code` are
  // accepted for the platform's own use and ignored here. Keeps no pointer
  // after it returns. Returns the number of characters written.
  int handleMsgEventDebug_NEW(int level, const char* text, int code,
                              long long trackingId, const char* prefix,
                              const char* format, va_list args);

  // The identifier of the log called `name`; the same name always gives the
  // same identifier. A null name is the empty name. Thread-safe.
  static unsigned int getLogId(const char* name);

  // Prepares the channel: `instance` (null: standard error) becomes its
  // destination, `logId` its log; `value`, `flag` and `text` are accepted and
  // not used by this stand-in. Re-reads WENLO_DEBUG_LEVEL. Returns 0.
  int initialize(EvDebugFileInstance* instance, unsigned int logId,
                 long long value, bool flag, const std::string& text);

 private:
  int debugLevel_;
  unsigned int logId_;
  EvDebugFileInstance* instance_;
};

#endif  // WENLO_EVDEBUG_H
