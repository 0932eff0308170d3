// MMLibTestingBoundary.h: what passes between a test program and the test kit's library.
// SPDX-License-Identifier: MIT

/// @file MMLibTestingBoundary.h
/// @brief All that passes between a test program and the test kit's library;
/// not for direct use: include MMLibTesting.h.
///
/// Only C types and structs of them cross, whose layout no mode of the C++
/// library changes (`-D_GLIBCXX_DEBUG`, the old string ABI of
/// `-D_GLIBCXX_USE_CXX11_ABI=0`): MMLibTesting.h builds its std::vector and
/// std::string results from these inline, in the program's own mode. Its
/// declarations are the kit's own affair and stay out of this reference.
///
/// The kit exports one table of its operations under a versioned name; a
/// program looks it up by that name at its first use of the kit, so a program
/// that runs on another libWenloLib.so learns it there, with the cause,
/// instead of recording nothing or failing on a symbol's name. A change to
/// anything here gives the table a new name.
#ifndef MMLIB_MMLIBTESTINGBOUNDARY_H
#define MMLIB_MMLIBTESTINGBOUNDARY_H
/// @cond MMLIB_INTERNAL

#include <stddef.h>

class EvDebug;
class EvDebugFileInstance;

#define MMLIB_TESTING_KIT_TABLE "mmlib_testing_kit_v1"

#ifndef MMLIB_TESTING_API
#define MMLIB_TESTING_API __attribute__((visibility("default")))
#endif

extern "C" {

/// A recorded text; `data` is never null (an empty text stands for a null
/// pointer, which the record's pointer field shows) and holds `size` chars
/// and a NUL.
struct mmlib_testing_text {
  const char* data;
  size_t size;
};

/// One hand-off, handleMsgEventDebug_NEW's arguments as given.
struct mmlib_testing_message {
  const EvDebug* channel;
  int level;
  int code;
  long long trackingId;
  const char* textPointer;
  const char* prefixPointer;
  const char* formatPointer;
  struct mmlib_testing_text prefix;
  struct mmlib_testing_text format;
  struct mmlib_testing_text message;  ///< the format applied to its arguments
};

/// One getLogId call and the id it answered.
struct mmlib_testing_log_id_lookup {
  const char* namePointer;
  struct mmlib_testing_text name;
  unsigned int logId;
};

/// One initialize call.
struct mmlib_testing_initialization {
  const EvDebug* channel;
  EvDebugFileInstance* instance;
  unsigned int logId;
  long long value;
  int flag;
  struct mmlib_testing_text text;
};

/// A copy of the records, the kit's until released; the texts live in it.
struct mmlib_testing_records {
  size_t messageCount;
  const struct mmlib_testing_message* messages;
  size_t lookupCount;
  const struct mmlib_testing_log_id_lookup* lookups;
  size_t initializationCount;
  const struct mmlib_testing_initialization* initializations;
  size_t callCount;
  const char* const* calls;  ///< the recorded operations' names in call order
};

/// Where a waiter stands in the records: how many messages it has looked at,
/// counted from the clear() it saw last.
struct mmlib_testing_cursor {
  size_t seen;
  unsigned long clears;  ///< the kit's count of clears when it last looked
};

/// The kit's operations. Timeouts are milliseconds, clamped: 0 or less does
/// not wait, and one that reaches past the clock's range waits for ever.
struct mmlib_testing_kit {
  size_t size;  ///< sizeof(struct mmlib_testing_kit) in the kit's build
  /// The sizes of the record structs in the kit's build, which a program
  /// built with other packing or alignment options would not match.
  size_t messageSize;
  size_t lookupSize;
  size_t initializationSize;
  size_t recordsSize;
  /// 1 when the Recorder starts, 0 when another one lives.
  int (*startRecorder)(void);
  void (*stopRecorder)(void);
  void (*setDebugLevel)(int level);
  void (*setInitializeResult)(int result);
  void (*clear)(void);
  void (*throwOnHandOff)(int count);
  int (*pendingThrows)(void);
  /// The records, the messages from index `firstMessage` on; null when out
  /// of memory.
  const struct mmlib_testing_records* (*copyRecords)(size_t firstMessage);
  void (*releaseRecords)(const struct mmlib_testing_records* records);
  /// 1 once `count` messages are recorded, 0 when the time is up.
  int (*waitForMessages)(size_t count, long long timeoutMs);
  /// A deadline for awaitMessages, `timeoutMs` from now.
  long long (*deadlineAfter)(long long timeoutMs);
  /// Waits until messages are recorded that the cursor has not seen (after
  /// a clear(), every message counts as unseen, however many the cursor had
  /// seen before it). 1: `*fresh` holds them and the cursor moves past them;
  /// 0: the deadline passed; -1: out of memory. A cursor starts as {0, 0}.
  int (*awaitMessages)(struct mmlib_testing_cursor* cursor, long long deadline,
                       const struct mmlib_testing_records** fresh);
};

}  // extern "C"

/// @endcond
#endif  // MMLIB_MMLIBTESTINGBOUNDARY_H
