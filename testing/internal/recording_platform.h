// The controls over the kit's recording platform that libMMLib's own tests
// and fuzzers need beyond the public Recorder: every argument of every call
// as given (pointers included), the calls' order, hooks that run inside the
// platform's operations, and settings of the answers. Not installed and not
// part of the kit's interface; the same records and settings as the
// Recorder's, in the same library.
//
// A live Recorder is still needed: without one the kit records nothing.
// Hooks run at the start of their operation, may throw, and must be set
// before channels log from other threads.
#ifndef MMLIB_TESTING_INTERNAL_RECORDING_PLATFORM_H
#define MMLIB_TESTING_INTERNAL_RECORDING_PLATFORM_H

#include <functional>
#include <string>
#include <vector>

#include "EvEvent.h"
#include "MMLibTesting.h"

namespace mmlib {
namespace testing {
namespace internal {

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

// Forgets every record, hook and setting, as a new Recorder starts; the
// messages' formats are applied and getLogId answers by name again.
MMLIB_TESTING_API void reset();

MMLIB_TESTING_API void setDebugLevel(int level);
// Off: `message` stays empty and the format is never applied (fuzzing feeds
// formats that are not safe to apply).
MMLIB_TESTING_API void setFormatMessages(bool on);
// getLogId answers `id` for every name from now on.
MMLIB_TESTING_API void setLogIdResult(unsigned int id);
MMLIB_TESTING_API void setInitializeResult(int result);

MMLIB_TESTING_API void onGetDebugLevel(Hook hook);
MMLIB_TESTING_API void onHandle(Hook hook);
MMLIB_TESTING_API void onGetLogId(Hook hook);
MMLIB_TESTING_API void onInitialize(Hook hook);

// getDebugLevel() calls since the last reset, with or without a Recorder.
MMLIB_TESTING_API long getDebugLevelCalls();
MMLIB_TESTING_API std::vector<HandleCall> handleCalls();
MMLIB_TESTING_API std::vector<std::string> logIdNames();  // "<null>" for a null name
MMLIB_TESTING_API std::vector<InitializeCall> initializeCalls();
// The names of the recorded operations in the order they were called:
// "getLogId", "initialize", "handleMsgEventDebug_NEW".
MMLIB_TESTING_API std::vector<std::string> callOrder();

}  // namespace internal
}  // namespace testing
}  // namespace mmlib

// The name the project's tests have always used for these controls.
namespace recording = mmlib::testing::internal;

#endif  // MMLIB_TESTING_INTERNAL_RECORDING_PLATFORM_H
