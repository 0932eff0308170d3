// MMLibTesting.h: the test kit of libMMLib. It records what a program's
// MMDebug channels hand to the platform's logging facility, so that the
// program's own tests can check what its code logs.
//
// How it works: the kit is a libWenloLib.so of its own (the platform's file
// name and SONAME), installed apart from the platform in lib/mmlib-testing/.
// A test program linked with it (CMake: MMLib::Testing; pkg-config:
// mmlib-testing) depends on it directly and finds it first through its own
// run-time search path, so the loader binds libMMLib to it instead of the
// stand-in or the real platform. Nothing in the program's code changes, and
// a program that does not link the kit never sees it.
//
//   mmlib::testing::Recorder recorder;   // records from here on
//   recorder.setDebugLevel(3);
//   moveToSlot(drive, 14);                // the code under test logs
//   std::vector<mmlib::testing::Message> logged = recorder.messages();
//
// The kit implements the whole platform interface that libMMLib uses, and
// nothing more: a test program linked with it must not need other parts of
// the platform library.
//
// Without a live Recorder: getDebugLevel() reports kLevelWithoutRecorder
// (INT_MIN), so every message but one at that very level is suppressed at
// the channel's gate, and a message that is still handed on is dropped:
// neither recorded nor written anywhere. getLogId() answers as usual and
// initialize() returns 0, unrecorded. So code that logs before the test
// creates its Recorder, or after it is gone (a global channel, a thread that
// outlives it), runs safely and leaves nothing behind that a later Recorder
// could mistake for its own.
//
// Threads: every operation may be called from any thread, at the same time
// as channels log from others. Each message is recorded whole, in the order
// of the hand-offs.
//
// C++11 and later; no test framework needed.
#ifndef MMLIB_MMLIBTESTING_H
#define MMLIB_MMLIBTESTING_H

#include <chrono>
#include <climits>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EvDebug.h"

#ifndef MMLIB_TESTING_API
#define MMLIB_TESTING_API __attribute__((visibility("default")))
#endif

namespace mmlib {
namespace testing {

// The debug level reported while no Recorder lives.
const int kLevelWithoutRecorder = INT_MIN;
// The debug level a new Recorder reports until setDebugLevel(): every
// message passes the gate and is recorded.
const int kRecorderStartLevel = INT_MAX;

// One message as a channel handed it to the facility.
struct Message {
  const EvDebug* channel;  // the object that handed the message on
  int level;
  long long trackingId;
  bool hasPrefix;  // false when the prefix pointer was null
  std::string prefix;
  std::string format;  // as handed on, "%I64d" already rewritten
  std::string text;    // the format applied to its arguments, or "<format error>"
};

// One call of EvDebug::getLogId, which initialize2() makes first.
struct LogIdLookup {
  bool hasName;  // false when the name pointer was null
  std::string name;
  unsigned int logId;  // what the kit answered: the same name, the same id
};

// One call of EvDebug::initialize, which initialize2() makes second.
struct Initialization {
  const EvDebug* channel;
  EvDebugFileInstance* instance;  // as given; never dereferenced
  unsigned int logId;
  long long value;
  bool flag;
  std::string text;
};

// What a hand-off throws after throwOnHandOff(). libMMLib swallows it, as
// it swallows every failure of the facility.
class MMLIB_TESTING_API HandOffFailure : public std::runtime_error {
 public:
  HandOffFailure();
  ~HandOffFailure() override;
};

// Records while it lives; one at a time per process. It holds no records
// itself: they belong to the kit, so a channel on another thread may still
// hand a message on while the Recorder is being destroyed (it is then
// recorded or dropped, never torn).
class MMLIB_TESTING_API Recorder {
 public:
  // Starts with nothing recorded, the level kRecorderStartLevel, no pending
  // throws and initialize() returning 0. Throws std::logic_error when
  // another Recorder lives.
  Recorder();
  // Forgets everything; from then on the kit behaves as without a Recorder.
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // What getDebugLevel() reports from now on, to every channel.
  void setDebugLevel(int level);
  // What initialize() returns from now on, and so initialize2() (default 0).
  void setInitializeResult(int result);

  // The messages handed on since the start or the last clear(), in the
  // order they were handed on, from every thread.
  std::vector<Message> messages() const;
  // The getLogId() and initialize() calls since the start or the last
  // clear(), in the order they were made.
  std::vector<LogIdLookup> logIdLookups() const;
  std::vector<Initialization> initializations() const;
  // Forgets the messages, lookups and initializations; the level, the
  // initialize result and pending throws stay.
  void clear();

  // The next `count` hand-offs throw HandOffFailure and are not recorded;
  // replaces what an earlier call left pending (0 or less: none).
  void throwOnHandOff(int count);
  // How many of those are still to come: 0 once all of them have thrown.
  int pendingThrows() const;

  // Waits until at least `count` messages are recorded (since the last
  // clear()), or until `timeout` has passed. True when they are.
  bool waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const;
  // Waits until a recorded message matches, or until `timeout` has passed.
  // True when one does. `matches` runs on the waiting thread, on copies, with
  // nothing locked, so it may call this Recorder.
  bool waitForMessage(const std::function<bool(const Message&)>& matches,
                      std::chrono::milliseconds timeout) const;
};

}  // namespace testing
}  // namespace mmlib

#endif  // MMLIB_MMLIBTESTING_H
