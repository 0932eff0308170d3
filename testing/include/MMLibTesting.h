// Needs C++11 or later (unlike MMDebug.h and MMAlertObject.h, which compile as
// C++98 too).
//
// MMLibTesting.h: the test kit of libMMLib. It records what a program's
// MMDebug channels hand to the platform's logging facility, so that the
// program's own tests can check what its code logs.
//
// How it works: the kit is a libWenloLib.so of its own (the platform's file
// name and SONAME), installed apart from the platform in lib/mmlib-testing/.
// A test program linked with it (CMake: MMLib::Testing; pkg-config:
// mmlib-testing) depends on it directly and finds it first through its own
// run-time search path, a DT_RPATH, which the loader reads even before
// LD_LIBRARY_PATH, so it binds libMMLib to the kit instead of the stand-in
// or the real platform. Nothing in the program's code changes, and a program
// that does not link the kit never sees it. Should another libWenloLib.so be
// loaded all the same, the first use of the kit throws std::runtime_error
// saying which file was loaded and why that happens.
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
// No test framework needed.
#ifndef MMLIB_MMLIBTESTING_H
#define MMLIB_MMLIBTESTING_H

#if __cplusplus < 201103L
#error "MMLibTesting.h needs C++11 or later; MMDebug.h and MMAlertObject.h also compile as C++98"
#endif

#include <dlfcn.h>

#include <chrono>
#include <climits>
#include <cstddef>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "EvDebug.h"
#include "MMLibTestingBoundary.h"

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

// The program's side of the boundary (MMLibTestingBoundary.h): everything
// the kit hands over is turned into std types here, in the program's own
// mode of the C++ library.
namespace detail {

// What the first use of the kit found: its table, or why there is none.
struct KitLookup {
  const mmlib_testing_kit* table;
  std::string problem;
};

inline std::string fileHolding(const void* address) {
  Dl_info info;
  if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
    return info.dli_fname;
  }
  return "an unknown file";
}

inline KitLookup lookUpKit() {
  const void* table = dlsym(RTLD_DEFAULT, MMLIB_TESTING_KIT_TABLE);
  // Where libMMLib's calls of EvDebug::getDebugLevel() go.
  const void* platform = dlsym(RTLD_DEFAULT, "_ZN7EvDebug13getDebugLevelEv");
  const std::string prefix = "mmlib::testing: ";
  if (table == nullptr) {
    return KitLookup{
        nullptr,
        prefix + "this program runs on " +
            (platform != nullptr ? fileHolding(platform) : std::string("no libWenloLib.so")) +
            ", not on the test kit's libWenloLib.so, so nothing of what it logs could be "
            "recorded. Another platform library was found first: LD_PRELOAD, or an "
            "LD_LIBRARY_PATH naming the platform's directory while the program's search path "
            "is a DT_RUNPATH (which the loader reads after LD_LIBRARY_PATH). Link the program "
            "with MMLib::Testing or `pkg-config --libs mmlib-testing`, which give it a DT_RPATH, "
            "and without -Wl,--enable-new-dtags."};
  }
  Dl_info kitInfo;
  Dl_info platformInfo;
  if (platform == nullptr || dladdr(table, &kitInfo) == 0 || dladdr(platform, &platformInfo) == 0 ||
      kitInfo.dli_fbase != platformInfo.dli_fbase) {
    return KitLookup{nullptr, prefix + "libMMLib's calls into the platform go to " +
                                  fileHolding(platform) + ", not to the test kit's " +
                                  fileHolding(table) +
                                  ", so nothing of what the program logs could be recorded: "
                                  "another library that defines the platform's classes was "
                                  "loaded before the kit (LD_PRELOAD, or linked ahead of it)."};
  }
  const mmlib_testing_kit* kit = static_cast<const mmlib_testing_kit*>(table);
  if (kit->size < sizeof(mmlib_testing_kit)) {
    return KitLookup{nullptr, prefix + "the test kit's " + fileHolding(table) +
                                  " is older than this MMLibTesting.h; build the program against "
                                  "the headers installed with it."};
  }
  if (kit->messageSize != sizeof(mmlib_testing_message) ||
      kit->lookupSize != sizeof(mmlib_testing_log_id_lookup) ||
      kit->initializationSize != sizeof(mmlib_testing_initialization) ||
      kit->recordsSize != sizeof(mmlib_testing_records)) {
    return KitLookup{nullptr, prefix +
                                  "this program lays out the structs of "
                                  "MMLibTestingBoundary.h otherwise than the test kit's " +
                                  fileHolding(table) +
                                  " (an option that changes packing or alignment?), so it "
                                  "would misread what the kit records."};
  }
  return KitLookup{kit, std::string()};
}

// The kit's table; throws std::runtime_error, saying why, when this program
// does not run on the kit.
inline const mmlib_testing_kit& kit() {
  static const KitLookup lookup = lookUpKit();
  if (lookup.table == nullptr) throw std::runtime_error(lookup.problem);
  return *lookup.table;
}

// One copy of the kit's records, released with it.
class Records {
 public:
  explicit Records(const mmlib_testing_records* records) : records_(records) {
    if (records_ == nullptr) throw std::bad_alloc();
  }
  ~Records() { kit().releaseRecords(records_); }
  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;
  const mmlib_testing_records* operator->() const { return records_; }

 private:
  const mmlib_testing_records* records_;
};

inline std::string text(const mmlib_testing_text& t) { return std::string(t.data, t.size); }

inline std::vector<Message> messagesOf(const Records& records) {
  std::vector<Message> all;
  all.reserve(records->messageCount);
  for (std::size_t i = 0; i < records->messageCount; ++i) {
    const mmlib_testing_message& m = records->messages[i];
    all.push_back(Message{m.channel, m.level, m.trackingId, m.prefixPointer != nullptr,
                          text(m.prefix), text(m.format), text(m.message)});
  }
  return all;
}

inline long long milliseconds(std::chrono::milliseconds timeout) {
  return static_cast<long long>(timeout.count());
}

}  // namespace detail

// Records while it lives; one at a time per process. It holds no records
// itself: they belong to the kit, so a channel on another thread may still
// hand a message on while the Recorder is being destroyed (it is then
// recorded or dropped, never torn).
class Recorder {
 public:
  // Starts with nothing recorded, the level kRecorderStartLevel, no pending
  // throws and initialize() returning 0. Throws std::logic_error when
  // another Recorder lives, std::runtime_error when the program does not
  // run on the kit.
  Recorder() {
    if (detail::kit().startRecorder() == 0) {
      throw std::logic_error("mmlib::testing::Recorder: another Recorder is alive");
    }
  }
  // Forgets everything; from then on the kit behaves as without a Recorder.
  ~Recorder() { detail::kit().stopRecorder(); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // What getDebugLevel() reports from now on, to every channel.
  void setDebugLevel(int level) { detail::kit().setDebugLevel(level); }
  // What initialize() returns from now on, and so initialize2() (default 0).
  void setInitializeResult(int result) { detail::kit().setInitializeResult(result); }

  // The messages handed on since the start or the last clear(), in the
  // order they were handed on, from every thread.
  std::vector<Message> messages() const {
    return detail::messagesOf(detail::Records(detail::kit().copyRecords(0)));
  }
  // The getLogId() and initialize() calls since the start or the last
  // clear(), in the order they were made.
  std::vector<LogIdLookup> logIdLookups() const {
    const detail::Records records(detail::kit().copyRecords(0));
    std::vector<LogIdLookup> all;
    for (std::size_t i = 0; i < records->lookupCount; ++i) {
      const mmlib_testing_log_id_lookup& l = records->lookups[i];
      all.push_back(LogIdLookup{l.namePointer != nullptr, detail::text(l.name), l.logId});
    }
    return all;
  }
  std::vector<Initialization> initializations() const {
    const detail::Records records(detail::kit().copyRecords(0));
    std::vector<Initialization> all;
    for (std::size_t i = 0; i < records->initializationCount; ++i) {
      const mmlib_testing_initialization& c = records->initializations[i];
      all.push_back(Initialization{c.channel, c.instance, c.logId, c.value, c.flag != 0,
                                   detail::text(c.text)});
    }
    return all;
  }
  // Forgets the messages, lookups and initializations; the level, the
  // initialize result and pending throws stay.
  void clear() { detail::kit().clear(); }

  // The next `count` hand-offs throw HandOffFailure and are not recorded;
  // replaces what an earlier call left pending (0 or less: none).
  void throwOnHandOff(int count) { detail::kit().throwOnHandOff(count); }
  // How many of those are still to come: 0 once all of them have thrown.
  int pendingThrows() const { return detail::kit().pendingThrows(); }

  // Waits until at least `count` messages are recorded (since the last
  // clear()), or until `timeout` has passed. True when they are. Any timeout
  // means what it says: 0 or less looks without waiting, and one too long
  // for the clock (milliseconds::max()) waits for as long as it takes.
  bool waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
    return detail::kit().waitForMessages(count, detail::milliseconds(timeout)) != 0;
  }
  // Waits until a recorded message matches, or until `timeout` has passed
  // (as above). True when one does. `matches` runs on the waiting thread, on
  // copies, with nothing locked, so it may call this Recorder.
  bool waitForMessage(const std::function<bool(const Message&)>& matches,
                      std::chrono::milliseconds timeout) const {
    const mmlib_testing_kit& kit = detail::kit();
    const long long deadline = kit.deadlineAfter(detail::milliseconds(timeout));
    mmlib_testing_cursor cursor = {0, 0};
    for (;;) {
      const mmlib_testing_records* fresh = nullptr;
      const int got = kit.awaitMessages(&cursor, deadline, &fresh);
      if (got == 0) return false;
      if (got < 0) throw std::bad_alloc();
      const std::vector<Message> messages = detail::messagesOf(detail::Records(fresh));
      for (std::size_t i = 0; i < messages.size(); ++i) {
        if (matches(messages[i])) return true;
      }
    }
  }
};

}  // namespace testing
}  // namespace mmlib

#endif  // MMLIB_MMLIBTESTING_H
