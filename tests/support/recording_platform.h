// A recording double of the platform library, built as its own
// libWenloLib.so and linked into the test programs in place of the stand-in.
// It implements the platform's classes from the same headers, records every
// argument of every call, and runs a hook in each operation so a test can make
// it throw or look around.
//
// Recording is guarded by a mutex, so channels may log from several threads.
// getDebugLevel() allocates nothing and records only a count, so that a test
// can count the library's own allocations around a suppressed message.
#ifndef MMLIB_TESTS_SUPPORT_RECORDING_PLATFORM_H
#define MMLIB_TESTS_SUPPORT_RECORDING_PLATFORM_H

#include <functional>
#include <string>
#include <vector>

#include "EvEvent.h"

namespace recording {

struct HandleCall {
  const EvDebug* channel;
  int level;
  const char* text;  // as given; the library always passes null
  int code;
  long long trackingId;
  const char* prefixPointer;  // as given, to tell null from empty
  std::string prefix;         // its text when not null
  const char* formatPointer;  // as given, to tell the copy from the original
  std::string format;
  std::string message;  // the format applied to the argument list
};

struct InitializeCall {
  const EvDebug* channel;
  EvDebugFileInstance* instance;
  unsigned int logId;
  long long value;
  bool flag;
  std::string text;
};

using Hook = std::function<void()>;

// Forgets every record and hook; the debug level returns to 0, formatting of
// messages is switched on, getLogId answers 17 and initialize 0.
void reset();

void setDebugLevel(int level);
// Off: `message` stays empty and the format is never applied (fuzzing feeds
// formats that are not safe to apply).
void setFormatMessages(bool on);
void setLogIdResult(unsigned int id);
void setInitializeResult(int result);

// Run at the start of the operation; may throw. Set before logging starts.
void onGetDebugLevel(Hook hook);
void onHandle(Hook hook);
void onGetLogId(Hook hook);
void onInitialize(Hook hook);

long getDebugLevelCalls();
std::vector<HandleCall> handleCalls();
std::vector<std::string> logIdNames();  // "<null>" for a null name
std::vector<InitializeCall> initializeCalls();
// The names of the recorded operations in the order they were called:
// "getLogId", "initialize", "handleMsgEventDebug_NEW".
std::vector<std::string> callOrder();

}  // namespace recording

#endif  // MMLIB_TESTS_SUPPORT_RECORDING_PLATFORM_H
