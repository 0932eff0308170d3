// gate_consumer.cpp: a program that logs through the call-site gate of the installed package.
// SPDX-License-Identifier: MIT
//
// Built against MMLib::Log, or pkg-config's mmlib-log, and run on the stand-in
// at its default debug level 1. What it writes shows what the gate evaluated
// and how often the program itself asked for the level; the message methods'
// own gate runs inside libMMLib.
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "MMLibLog.h"

namespace {

// Counts the level calls that the program's macros make.
class CountingChannel : public MMDebug {
 public:
  int getDebugLevel() {
    ++levelCalls;
    return MMDebug::getDebugLevel();
  }
  std::atomic<int> levelCalls{0};
};

std::atomic<int> evaluations{0};

int argument(int value) {
  ++evaluations;
  return value;
}

// 8 threads, each reaching the site 250 times past the gate and 250 times
// suppressed.
template <typename Site>
void fromEightThreads(Site site) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([site] {
      for (int i = 0; i < 250; ++i) {
        site(2);
        site(1);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

int main() {
  CountingChannel debug;
  debug.initialize2(nullptr, "gate_consumer", 0, false);

  MMLIB_LOG(debug, mmdebug, 2, 0, "level 2: never written, %d", argument(1));
  debug.mmdebug(0, 0, "suppressed: %d arguments evaluated, %d level call", evaluations.load(),
                debug.levelCalls.load());

  evaluations = 0;
  debug.levelCalls = 0;
  MMLIB_LOG(debug, mmDebug, 1, 0, "GATE", "level 1: %d and %d", argument(7), argument(8));
  debug.mmdebug(0, 0, "emitted: %d arguments evaluated, %d level call by the program",
                evaluations.load(), debug.levelCalls.load());

  CountingChannel* channel = &debug;
  fromEightThreads([channel](int level) {
    MMLIB_LOG_EVERY_N(500, *channel, mmdebug, level, 0, "every 500th of 2000 that pass");
  });
  fromEightThreads([channel](int level) {
    MMLIB_LOG_FIRST_N(3, *channel, DebugMM, level, 0, "DRV", 5LL, 12, "first 3 of 2000");
  });
  fromEightThreads([channel](int level) {
    MMLIB_LOG_EVERY_SEC(3600, *channel, mmError, level, 0, "SEC", "one per hour of 2000");
  });
  return EXIT_SUCCESS;
}
