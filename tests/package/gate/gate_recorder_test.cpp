// gate_recorder_test.cpp: the call-site gate under the test kit, as a user's test checks it.
// SPDX-License-Identifier: MIT
//
// The kit takes the platform's place for the program's own level calls too, and
// records what passes the gate. A plain program: it writes how many checks
// passed, or each one that failed, to standard error.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "MMLibLog.h"
#include "MMLibTesting.h"

namespace {

int checks = 0;
int failures = 0;

void check(bool ok, const char* what) {
  ++checks;
  if (!ok) {
    ++failures;
    std::fprintf(stderr, "failed: %s\n", what);
  }
}

std::atomic<int> evaluations{0};

int argument(int value) {
  ++evaluations;
  return value;
}

// 8 threads, each reaching the site 250 times past the gate (level 3) and
// 250 times suppressed (level 4); returns the messages recorded.
template <typename Site>
std::size_t fromEightThreads(mmlib::testing::Recorder& recorder, Site site) {
  recorder.clear();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([site] {
      for (int i = 0; i < 250; ++i) {
        site(3);
        site(4);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return recorder.messages().size();
}

}  // namespace

int main() {
  mmlib::testing::Recorder recorder;
  recorder.setDebugLevel(3);
  MMDebug debug;

  MMLIB_LOG(debug, mmdebug, 4, 0, "%d", argument(1));
  check(evaluations == 0, "a suppressed message evaluates no argument");
  check(recorder.messages().empty(), "a suppressed message is not recorded");

  MMLIB_LOG(debug, DebugMM, 3, 0, "DRV", 77LL, 12, "copied %I64d bytes", argument(5) * 1000LL);
  check(evaluations == 1, "an emitted message evaluates its arguments once");
  const std::vector<mmlib::testing::Message> messages = recorder.messages();
  check(messages.size() == 1 && messages[0].prefix == " DRV [12] " &&
            messages[0].trackingId == 77 && messages[0].text == "copied 5000 bytes",
        "an emitted message is recorded as the direct call's");

  recorder.setDebugLevel(2);
  check(!MMLIB_LOG_ON(debug, 3), "MMLIB_LOG_ON answers for the kit's level");
  recorder.setDebugLevel(3);
  check(MMLIB_LOG_ON(debug, 3), "MMLIB_LOG_ON follows the kit's level");

  MMDebug* channel = &debug;
  check(fromEightThreads(recorder,
                         [channel](int level) {
                           MMLIB_LOG_EVERY_N(500, *channel, mmdebug, level, 0, "every");
                         }) == 4,
        "MMLIB_LOG_EVERY_N(500) logs 4 of 2000 from 8 threads");
  check(fromEightThreads(recorder,
                         [channel](int level) {
                           MMLIB_LOG_FIRST_N(3, *channel, mmdebug, level, 0, "first");
                         }) == 3,
        "MMLIB_LOG_FIRST_N(3) logs 3 of 2000 from 8 threads");
  check(fromEightThreads(recorder,
                         [channel](int level) {
                           MMLIB_LOG_EVERY_SEC(3600, *channel, mmdebug, level, 0, "hourly");
                         }) == 1,
        "MMLIB_LOG_EVERY_SEC(3600) logs 1 of 2000 from 8 threads");

  if (failures != 0) return EXIT_FAILURE;
  std::fprintf(stderr, "gate_recorder_test: all %d checks passed\n", checks);
  return EXIT_SUCCESS;
}
