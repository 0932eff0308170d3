// EvDebug.h: the stand-in for the platform logging facility of libWenloLib.so.
// SPDX-License-Identifier: MIT
/// @file EvDebug.h
/// @brief The stand-in for the platform logging facility of libWenloLib.so.
///
/// It declares the operations that libMMLib calls, with the platform's own
/// signatures, and defines them in platform/src so that every call crosses
/// into libWenloLib.so exactly as it does with the real library. Nothing here
/// is inline.
///
/// Settings of this stand-in:
/// - `WENLO_DEBUG_LEVEL`: the channel's debug level (a decimal int, default
///   1), read when an EvDebug is constructed and again by
///   EvDebug::initialize(). Messages at or below it are written.
/// - destination: standard error, or the file of the EvDebugFileInstance
///   handed to EvDebug::initialize().
///
/// Like the platform's own headers these compile as C++98 and every later
/// standard, `long long` being the platform's 64-bit type.
#ifndef WENLO_EVDEBUG_H
#define WENLO_EVDEBUG_H

#include <cstdarg>
#include <cstdio>
#include <string>

/// @brief A log file that a channel may write to.
///
/// Opened for appending on construction; the file is closed when the instance
/// is destroyed, which must not happen while a channel still logs to it. Not
/// copyable: an instance owns its file.
class EvDebugFileInstance {
 public:
  /// @brief Opens `path` for appending.
  /// @param path the log file's path
  explicit EvDebugFileInstance(const char* path);
  /// Closes the file.
  ~EvDebugFileInstance();

  /// @brief Whether the file is open.
  /// @return false when the file could not be opened; the channel then
  ///         writes to standard error
  bool isOpen();

 private:
  // Not copyable: an instance owns its file. Declared and never defined, the
  // way that works in every language mode, so the class is the same in all.
  EvDebugFileInstance(const EvDebugFileInstance&);
  EvDebugFileInstance& operator=(const EvDebugFileInstance&);

  friend class EvDebug;
  std::FILE* file_;
};

/// @brief The platform's logging facility: a channel with a debug level and a
/// destination.
class EvDebug {
 public:
  /// Reads the debug level from `WENLO_DEBUG_LEVEL`; the destination is
  /// standard error.
  EvDebug();
  /// Leaves the destination's file open: the EvDebugFileInstance owns it.
  ~EvDebug();

  /// @brief The channel's current debug level. Thread-safe.
  /// @return the level: messages at or below it are written
  int getDebugLevel();

  /// @brief Formats `format` with `args` into a bounded buffer and writes one
  /// line, `prefix` (when not null) then the message, to the channel's
  /// destination.
  ///
  /// Lines from several threads never interleave. Keeps no pointer after it
  /// returns.
  /// @param level      the message's level
  /// @param text       accepted for the platform's own use; ignored here
  /// @param code       accepted for the platform's own use; ignored here
  /// @param trackingId the message's tracking id (-123456: none)
  /// @param prefix     the prefix text, or null for none
  /// @param format     the printf format of the message
  /// @param args       the format's arguments
  /// @return the number of characters written
  int handleMsgEventDebug_NEW(int level, const char* text, int code,
                              long long trackingId, const char* prefix,
                              const char* format, va_list args);

  /// @brief The identifier of the log called `name`. Thread-safe.
  /// @param name the log's name; null is the empty name
  /// @return the same identifier for the same name, always
  static unsigned int getLogId(const char* name);

  /// @brief Prepares the channel and re-reads `WENLO_DEBUG_LEVEL`.
  /// @param instance the destination; null: standard error
  /// @param logId    the channel's log (see getLogId())
  /// @param value    accepted; not used by this stand-in
  /// @param flag     accepted; not used by this stand-in
  /// @param text     accepted; not used by this stand-in
  /// @return 0
  int initialize(EvDebugFileInstance* instance, unsigned int logId,
                 long long value, bool flag, const std::string& text);

 private:
  int debugLevel_;
  unsigned int logId_;
  EvDebugFileInstance* instance_;
};

#endif  // WENLO_EVDEBUG_H
