// MMLibTesting.h: the test kit of libMMLib, which records what a program logs.
// SPDX-License-Identifier: MIT

/// @file MMLibTesting.h
/// @brief The test kit of libMMLib: it records what a program's MMDebug
/// channels hand to the platform's logging facility, so that the program's
/// own tests can check what its code logs.
///
/// Language: C++11 or later (unlike MMDebug.h and MMAlertObject.h, which
/// compile as C++98 too); before C++11 it stops with an `#error`.
///
/// How it works: the kit is a libWenloLib.so of its own (the platform's file
/// name and SONAME), installed apart from the platform in lib/mmlib-testing/.
/// A test program linked with it (CMake: `MMLib::Testing`; pkg-config:
/// `mmlib-testing`) depends on it directly and finds it first through its own
/// run-time search path, a DT_RPATH, which the loader reads even before
/// `LD_LIBRARY_PATH`, so it binds libMMLib to the kit instead of the stand-in
/// or the real platform. Nothing in the program's code changes, and a program
/// that does not link the kit never sees it. Should another libWenloLib.so be
/// loaded all the same, the first use of the kit throws std::runtime_error
/// saying which file was loaded and why: the program not linked with the kit,
/// its search path naming a platform directory before the kit's,
/// `LD_PRELOAD`, or `LD_LIBRARY_PATH`.
///
/// @code
/// mmlib::testing::Recorder recorder;   // records from here on
/// recorder.setDebugLevel(3);
/// moveToSlot(drive, 14);                // the code under test logs
/// std::vector<mmlib::testing::Message> logged = recorder.messages();
/// @endcode
///
/// The kit implements the whole platform interface that libMMLib uses, and
/// nothing more: a test program linked with it must not need other parts of
/// the platform library.
///
/// Without a live Recorder: getDebugLevel() reports
/// mmlib::testing::kLevelWithoutRecorder (`INT_MIN`), so every message but
/// one at that very level is suppressed at the channel's gate, and a message
/// that is still handed on is dropped: neither recorded nor written anywhere.
/// getLogId() answers as usual and initialize() returns 0, unrecorded. So code
/// that logs before the test creates its Recorder, or after it is gone (a
/// global channel, a thread that outlives it), runs safely and leaves nothing
/// behind that a later Recorder could mistake for its own.
///
/// Threads: every operation may be called from any thread, at the same time
/// as channels log from others. Each message is recorded whole, in the order
/// of the hand-offs.
///
/// No test framework needed. A Message compares with `==` and prints with
/// `<<`, so GoogleTest shows its fields; MMLibTestingMatchers.h holds
/// GoogleMock matchers for it.
#ifndef MMLIB_MMLIBTESTING_H
#define MMLIB_MMLIBTESTING_H

#if __cplusplus < 201103L
#error "MMLibTesting.h needs C++11 or later; MMDebug.h and MMAlertObject.h also compile as C++98"
#endif

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EvDebug.h"
#include "MMLibTestingBoundary.h"

/// libMMLib's own namespace, for what is not part of the binary interface.
namespace mmlib {
/// The test kit (MMLibTesting.h).
namespace testing {

/// The debug level reported while no Recorder lives.
const int kLevelWithoutRecorder = INT_MIN;
/// The debug level a new Recorder reports until Recorder::setDebugLevel():
/// every message passes the gate and is recorded.
const int kRecorderStartLevel = INT_MAX;

/// One message as a channel handed it to the facility.
struct Message {
  const EvDebug* channel;  ///< the object that handed the message on
  int level;               ///< the message's level
  long long trackingId;    ///< the tracking id handed on with it (-123456 for none)
  bool hasPrefix;          ///< false when the prefix pointer was null
  std::string prefix;      ///< the prefix text (empty when hasPrefix is false)
  std::string format;      ///< as handed on, "%I64d" already rewritten
  std::string text;        ///< the format applied to its arguments, or "<format error>"
};

/// @brief Equal when every field is, the channel included.
/// @param a, b the messages compared
/// @return whether every field of `a` equals that of `b`
inline bool operator==(const Message& a, const Message& b) {
  return a.channel == b.channel && a.level == b.level && a.trackingId == b.trackingId &&
         a.hasPrefix == b.hasPrefix && a.prefix == b.prefix && a.format == b.format &&
         a.text == b.text;
}
/// @brief The negation of operator==().
/// @param a, b the messages compared
/// @return whether any field of `a` differs from that of `b`
inline bool operator!=(const Message& a, const Message& b) { return !(a == b); }

namespace detail {

// A text as a C string literal would spell it, so that spaces at its ends
// and control characters show.
inline void printQuoted(std::ostream& os, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  os << '"';
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        os << "\\\"";
        break;
      case '\\':
        os << "\\\\";
        break;
      case '\n':
        os << "\\n";
        break;
      case '\t':
        os << "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          os << "\\x" << kHex[c >> 4] << kHex[c & 0xf];
        } else {
          os << static_cast<char>(c);
        }
    }
  }
  os << '"';
}

}  // namespace detail

/// @brief Prints the fields a test checks, with `prefix null` for a null
/// prefix, for example:
/// @code{.unparsed}
/// {level 2, trackingId 77, prefix " DRV [12] ", format "moved %s",
///  text "moved A0001", channel 0x7ffd5c3e8a10}
/// @endcode
///
/// The texts are quoted with C escapes, so that spaces at their ends and
/// control characters show. GoogleTest uses it for every Message it shows.
/// @param os the stream printed to
/// @param m  the message printed
/// @return `os`
inline std::ostream& operator<<(std::ostream& os, const Message& m) {
  os << "{level " << m.level << ", trackingId " << m.trackingId << ", prefix ";
  if (m.hasPrefix) {
    detail::printQuoted(os, m.prefix);
  } else {
    os << "null";
  }
  os << ", format ";
  detail::printQuoted(os, m.format);
  os << ", text ";
  detail::printQuoted(os, m.text);
  return os << ", channel " << static_cast<const void*>(m.channel) << '}';
}

/// One call of EvDebug::getLogId(), which MMDebug::initialize2() makes first.
struct LogIdLookup {
  bool hasName;        ///< false when the name pointer was null
  std::string name;    ///< the name asked for (empty when hasName is false)
  unsigned int logId;  ///< what the kit answered: the same name, the same id
};

/// One call of EvDebug::initialize(), which MMDebug::initialize2() makes second.
struct Initialization {
  const EvDebug* channel;         ///< the object initialised
  EvDebugFileInstance* instance;  ///< as given; never dereferenced
  unsigned int logId;             ///< the log id given
  long long value;                ///< the value given
  bool flag;                      ///< the flag given
  std::string text;               ///< the text given
};

/// What a hand-off throws after Recorder::throwOnHandOff(). libMMLib swallows
/// it, as it swallows every failure of the facility.
class MMLIB_TESTING_API HandOffFailure : public std::runtime_error {
 public:
  /// A std::runtime_error whose what() says that throwOnHandOff() asked for it.
  HandOffFailure();
  /// Destroys it; defined in the kit's library.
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

// Where the loader put the kit's table and libMMLib's first platform call,
// as dladdr() tells: the base of the file that holds each, null when it
// holds none or cannot tell.
struct KitPlacement {
  const void* table;
  const void* platform;      // EvDebug::getDebugLevel() as libMMLib binds it
  const void* tableFile;     // the base of the file that holds `table`
  const void* platformFile;  // the base of the file that holds `platform`
};

// What is wrong with a program whose kit table and platform calls are
// placed so; empty when they come from one file, the kit.
inline std::string placementProblem(const KitPlacement& p, const std::string& tableName,
                                    const std::string& platformName) {
  if (p.platform != nullptr && p.tableFile != nullptr && p.platformFile != nullptr &&
      p.tableFile == p.platformFile) {
    return std::string();
  }
  return "mmlib::testing: libMMLib's calls into the platform go to " + platformName +
         ", not to the test kit's " + tableName +
         ", so nothing of what the program logs could be recorded: another library that "
         "defines the platform's classes was loaded before the kit (LD_PRELOAD, or linked "
         "ahead of it).";
}

// What is wrong with the kit's table itself, found in `file`; empty when
// this header can use it. A newer kit's table is longer and begins as this
// one: it serves. An older one ends before the operations this header calls.
inline std::string tableProblem(const mmlib_testing_kit& kit, const std::string& file) {
  if (kit.size < sizeof(mmlib_testing_kit)) {
    return "mmlib::testing: the test kit's " + file +
           " is older than this MMLibTesting.h; build the program against the headers "
           "installed with it.";
  }
  if (kit.messageSize != sizeof(mmlib_testing_message) ||
      kit.lookupSize != sizeof(mmlib_testing_log_id_lookup) ||
      kit.initializationSize != sizeof(mmlib_testing_initialization) ||
      kit.recordsSize != sizeof(mmlib_testing_records)) {
    return "mmlib::testing: this program lays out the structs of MMLibTestingBoundary.h "
           "otherwise than the test kit's " +
           file +
           " (an option that changes packing or alignment?), so it would misread what the "
           "kit records.";
  }
  return std::string();
}

inline std::string directoryOf(const std::string& file) {
  const std::string::size_type slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// The path with every symlink resolved; the path as given when it does not
// resolve (a missing file, say), for it then names nothing else.
inline std::string realPath(const std::string& file) {
  char* resolved = realpath(file.c_str(), nullptr);
  if (resolved == nullptr) return file;
  std::string path(resolved);
  free(resolved);
  return path;
}

// The entries of a list such as LD_PRELOAD or LD_LIBRARY_PATH.
inline std::vector<std::string> entriesOf(const std::string& list, const char* separators) {
  std::vector<std::string> entries;
  std::string::size_type begin = 0;
  while (begin <= list.size()) {
    std::string::size_type end = list.find_first_of(separators, begin);
    if (end == std::string::npos) end = list.size();
    if (end > begin) entries.push_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return entries;
}

// What the loader shows of a program that runs on another libWenloLib.so
// than the kit's: all that notOnTheKit() reads but the files themselves.
// loaderViewOf() takes it from the running program.
struct LoaderView {
  std::string platformFile;             // the file holding libMMLib's platform calls; empty: none
  std::string preload;                  // LD_PRELOAD, empty when unset
  std::string libraryPath;              // LD_LIBRARY_PATH, empty when unset
  std::vector<std::string> searchPath;  // the directories the loader searches, in its order
};

// Whether LD_PRELOAD (`preload`) names `file`, by a path to it or by a bare
// name for the loader to find.
inline bool preloaded(const std::string& file, const std::string& preload) {
  const std::string loaded = realPath(file);
  const std::vector<std::string> names = entriesOf(preload, ": ");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name.find('/') != std::string::npos) {
      if (realPath(name) == loaded) return true;
    } else if (file.size() > name.size() &&
               file.compare(file.size() - name.size() - 1, std::string::npos, "/" + name) == 0) {
      return true;
    }
  }
  return false;
}

// Whether LD_LIBRARY_PATH (`libraryPath`) names `directory`, under whatever
// spelling.
inline bool onLibraryPath(const std::string& directory, const std::string& libraryPath) {
  const std::string resolved = realPath(directory);
  const std::vector<std::string> entries = entriesOf(libraryPath, ":;");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (realPath(entries[i]) == resolved) return true;
  }
  return false;
}

// Why the program runs on `view.platformFile` and not on the kit:
// LD_PRELOAD, the program not linked with the kit (no other libWenloLib.so
// on its search path), LD_LIBRARY_PATH searched before it, or the program's
// own search path naming the platform's directory first. Directories are
// named as the search path spells them and matched through their symlinks.
inline std::string notOnTheKit(const LoaderView& view) {
  const bool loaded = !view.platformFile.empty();
  const std::string file = loaded ? view.platformFile : std::string("no libWenloLib.so");
  const std::string opening = "mmlib::testing: this program runs on " + file +
                              ", not on the test kit's libWenloLib.so, so nothing of what it "
                              "logs could be recorded: ";
  if (loaded && preloaded(file, view.preload)) {
    return opening + "LD_PRELOAD names " + file +
           ", and a preloaded library comes before every search path. Run the test without it "
           "in LD_PRELOAD.";
  }
  const std::vector<std::string>& dirs = view.searchPath;
  const std::string loadedDir = loaded ? realPath(directoryOf(file)) : std::string();
  std::size_t platformAt = dirs.size();
  std::size_t kitAt = dirs.size();
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    const bool isPlatform = loaded && realPath(dirs[i]) == loadedDir;
    if (isPlatform && platformAt == dirs.size()) platformAt = i;
    if (!isPlatform && kitAt == dirs.size() &&
        access((dirs[i] + "/libWenloLib.so").c_str(), F_OK) == 0) {
      kitAt = i;
    }
  }
  const std::string linkIt =
      "Link the program with MMLib::Testing (CMake) or `pkg-config --libs mmlib-testing`";
  if (kitAt == dirs.size()) {
    return opening +
           "the program is not linked with the test kit (no directory of its search path holds "
           "the kit's libWenloLib.so). " +
           linkIt + ".";
  }
  if (platformAt < kitAt && onLibraryPath(dirs[platformAt], view.libraryPath)) {
    return opening + "LD_LIBRARY_PATH names " + dirs[platformAt] +
           ", which the loader searched before the test kit's " + dirs[kitAt] +
           " because the program's search path is a DT_RUNPATH. " + linkIt +
           ", which give it a DT_RPATH (read before LD_LIBRARY_PATH), and without "
           "-Wl,--enable-new-dtags.";
  }
  if (platformAt < kitAt) {
    return opening + "the program's search path lists " + dirs[platformAt] +
           " before the test kit's " + dirs[kitAt] +
           ". Put the kit first on the link line: `pkg-config --libs mmlib-testing` before "
           "every other package (`pkg-config --libs mmlib-testing mmlib-log`, not `mmlib-log "
           "mmlib-testing`), or MMLib::Testing in CMake, and no -rpath before it that names a "
           "directory holding a libWenloLib.so.";
  }
  return opening +
         "another platform library was found first: LD_PRELOAD, or an LD_LIBRARY_PATH naming "
         "the platform's directory while the program's search path is a DT_RUNPATH (which the "
         "loader reads after LD_LIBRARY_PATH). " +
         linkIt + ", which give it a DT_RPATH, and without -Wl,--enable-new-dtags.";
}

// The directories of the program's search path, in the loader's order (the
// directories that exist), LD_LIBRARY_PATH's among them.
inline std::vector<std::string> programSearchPath() {
  std::vector<std::string> dirs;
  void* program = dlopen(nullptr, RTLD_LAZY);
  if (program == nullptr) return dirs;
  Dl_serinfo size;
  if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
    std::vector<Dl_serinfo> buffer(size.dls_size / sizeof(Dl_serinfo) + 1);
    Dl_serinfo* info = buffer.data();
    info->dls_size = size.dls_size;
    info->dls_cnt = size.dls_cnt;
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, info) == 0 &&
        dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
      // The loader leaves dls_flags 0, so where a directory comes from is
      // read from the environment (onLibraryPath()).
      for (unsigned int i = 0; i < info->dls_cnt; ++i)
        dirs.push_back(info->dls_serpath[i].dls_name);
    }
  }
  dlclose(program);
  return dirs;
}

inline std::string environmentValue(const char* name) {
  // getenv() races only with a setenv() on another thread; the kit reads
  // the loader's variables once, at its first use.
  const char* value = getenv(name);  // NOLINT(concurrency-mt-unsafe)
  return value != nullptr ? std::string(value) : std::string();
}

// The running program as the loader shows it, `platform` being where
// libMMLib's platform calls go (null when nowhere).
inline LoaderView loaderViewOf(const void* platform) {
  LoaderView view;
  if (platform != nullptr) view.platformFile = fileHolding(platform);
  view.preload = environmentValue("LD_PRELOAD");
  view.libraryPath = environmentValue("LD_LIBRARY_PATH");
  view.searchPath = programSearchPath();
  return view;
}

inline KitLookup lookUpKit() {
  const void* table = dlsym(RTLD_DEFAULT, MMLIB_TESTING_KIT_TABLE);
  // Where libMMLib's calls of EvDebug::getDebugLevel() go.
  const void* platform = dlsym(RTLD_DEFAULT, "_ZN7EvDebug13getDebugLevelEv");
  if (table == nullptr) return KitLookup{nullptr, notOnTheKit(loaderViewOf(platform))};
  Dl_info kitInfo;
  Dl_info platformInfo;
  const KitPlacement placement{
      table, platform, dladdr(table, &kitInfo) != 0 ? kitInfo.dli_fbase : nullptr,
      platform != nullptr && dladdr(platform, &platformInfo) != 0 ? platformInfo.dli_fbase
                                                                  : nullptr};
  std::string problem = placementProblem(placement, fileHolding(table), fileHolding(platform));
  if (problem.empty()) {
    problem = tableProblem(*static_cast<const mmlib_testing_kit*>(table), fileHolding(table));
  }
  if (!problem.empty()) return KitLookup{nullptr, problem};
  return KitLookup{static_cast<const mmlib_testing_kit*>(table), std::string()};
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

/// @brief Records while it lives; one at a time per process.
///
/// It holds no records itself: they belong to the kit, so a channel on
/// another thread may still hand a message on while the Recorder is being
/// destroyed (it is then recorded or dropped, never torn). Every operation is
/// thread-safe.
class Recorder {
 public:
  /// Starts with nothing recorded, the level kRecorderStartLevel, no pending
  /// throws and initialize() returning 0. Throws std::logic_error when
  /// another Recorder lives, std::runtime_error (saying which platform
  /// library was loaded, and why) when the program does not run on the kit.
  Recorder() {
    if (detail::kit().startRecorder() == 0) {
      throw std::logic_error("mmlib::testing::Recorder: another Recorder is alive");
    }
  }
  /// Forgets everything; from then on the kit behaves as without a Recorder.
  ~Recorder() { detail::kit().stopRecorder(); }
  /// Not copied: one Recorder stands for the process's records.
  Recorder(const Recorder&) = delete;
  /// Not assigned, as it is not copied.
  Recorder& operator=(const Recorder&) = delete;

  /// @brief Sets what getDebugLevel() reports from now on, to every channel.
  /// @param level the level reported
  void setDebugLevel(int level) { detail::kit().setDebugLevel(level); }
  /// @brief Sets what initialize() returns from now on, and so
  /// MMDebug::initialize2() (default 0).
  /// @param result the value returned
  void setInitializeResult(int result) { detail::kit().setInitializeResult(result); }

  /// @brief The messages handed on since the start or the last clear(), in
  /// the order they were handed on, from every thread.
  ///
  /// This and the other copies of the records below throw std::bad_alloc
  /// when the kit runs out of memory making them.
  /// @return a copy of the messages
  std::vector<Message> messages() const {
    return detail::messagesOf(detail::Records(detail::kit().copyRecords(0)));
  }
  /// @brief The getLogId() calls since the start or the last clear(), in the
  /// order they were made.
  /// @return a copy of the lookups, each with the id answered
  std::vector<LogIdLookup> logIdLookups() const {
    const detail::Records records(detail::kit().copyRecords(0));
    std::vector<LogIdLookup> all;
    for (std::size_t i = 0; i < records->lookupCount; ++i) {
      const mmlib_testing_log_id_lookup& l = records->lookups[i];
      all.push_back(LogIdLookup{l.namePointer != nullptr, detail::text(l.name), l.logId});
    }
    return all;
  }
  /// @brief The initialize() calls since the start or the last clear(), in
  /// the order they were made.
  /// @return a copy of the calls' arguments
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
  /// Forgets the messages, lookups and initializations; the level, the
  /// initialize result and pending throws stay.
  void clear() { detail::kit().clear(); }

  /// @brief The next `count` hand-offs throw HandOffFailure and are not
  /// recorded; replaces what an earlier call left pending.
  /// @param count how many hand-offs throw (0 or less: none)
  void throwOnHandOff(int count) { detail::kit().throwOnHandOff(count); }
  /// @brief How many of the throws that throwOnHandOff() asked for are still
  /// to come.
  /// @return the count, 0 once all of them have thrown
  int pendingThrows() const { return detail::kit().pendingThrows(); }

  /// @brief Waits until at least `count` messages are recorded (since the
  /// last clear()), or until `timeout` has passed.
  ///
  /// Any timeout means what it says: a wait that finds nothing waits at least
  /// that long (1 ms too), 0 or less looks without waiting, and one too long
  /// for the clock (`milliseconds::max()`) waits for as long as it takes.
  /// It copies nothing, so it answers also when memory runs out.
  /// @param count   how many messages to wait for
  /// @param timeout how long to wait at most
  /// @return true when the messages are there, false when the time is up
  bool waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
    return detail::kit().waitForMessages(count, detail::milliseconds(timeout)) != 0;
  }
  /// @brief Waits until a recorded message matches, or until `timeout` has
  /// passed (as for waitForMessages()).
  ///
  /// `matches` runs on the waiting thread, on copies, with nothing locked, so
  /// it may call this Recorder; a GoogleMock matcher serves through
  /// GoogleMock's `Matches()`. Every message recorded since the last clear() is
  /// looked at, also when another thread clears and logs as many again as
  /// this one had seen. Throws std::bad_alloc when the kit runs out of memory
  /// copying the messages: a wait that could not look does not answer "not
  /// found".
  /// @param matches what a message must satisfy
  /// @param timeout how long to wait at most
  /// @return true when a message matches, false when the time is up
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
