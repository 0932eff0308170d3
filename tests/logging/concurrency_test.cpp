// concurrency_test.cpp: one channel shared by many threads.
// SPDX-License-Identifier: MIT
//
// Every message arrives whole, and the columns end as wide as the widest value
// any thread wrote.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "channel_test.h"

namespace {

constexpr int kThreads = 8;
constexpr int kMessagesPerThread = 2000;

TEST_F(ChannelTest, ThreadsSharingAChannelEndWithTheWidestWidths) {
  recording::setFormatMessages(false);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      // Thread t writes numbers of t + 1 digits and id texts of t + 3
      // characters, so each thread has its own width.
      int number = 1;
      for (int d = 0; d < t; ++d) number *= 10;
      const std::string id(static_cast<std::size_t>(t + 3), static_cast<char>('a' + t));
      for (int i = 0; i < kMessagesPerThread; ++i) {
        channel.DebugMM(1, 0, "T", static_cast<long long>(i), number, "n");
        channel.DebugMM(1, 0, "T", id.c_str(), "i");
        channel.DebugMM(1, 0, "T", "L", -1LL, "l");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  const auto calls = recording::handleCalls();
  EXPECT_EQ(calls.size(), static_cast<std::size_t>(kThreads * kMessagesPerThread * 3));
  for (const auto& call : calls) {
    // Every prefix is well formed: a column is at least as wide as any width
    // that was current, never torn.
    ASSERT_EQ(call.prefix.substr(0, 4), " T [") << call.prefix;
    ASSERT_EQ(call.prefix.substr(call.prefix.size() - 2), "] ") << call.prefix;
  }
  recording::reset();
  recording::setDebugLevel(3);
  channel.DebugMM(1, 0, "T", -1LL, 1, "m");
  EXPECT_EQ(lastPrefix(), " T [1" + std::string(kThreads - 1, ' ') + "] ");
  channel.DebugMM(1, 0, "T", "x", "m");
  EXPECT_EQ(lastPrefix(), " T [x" + std::string(kThreads + 1, ' ') + "] ");
}

// In each round the threads meet on a fresh channel and each widens its
// columns once, so no later call of its own can repair a widening lost to
// another thread's: each channel ends as wide as its widest text only when
// every concurrent widening took. The threads live through all rounds and
// wait for one another at the start of each, so that they meet on the field.
TEST_F(ChannelTest, ConcurrentWideningsOfOneColumnAllTake) {
  constexpr std::size_t kRounds = 200;
  constexpr int kWideners = 6;
  recording::setFormatMessages(false);
  const std::unique_ptr<MMDebug[]> channels(new MMDebug[kRounds]);
  std::atomic<int> arrived{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kWideners; ++t) {
    threads.emplace_back([&channels, &arrived, t] {
      // Thread t writes t + 3 characters in each column: 100, 1000, ...
      int number = 100;
      for (int d = 0; d < t; ++d) number *= 10;
      const std::string id(static_cast<std::size_t>(t + 3), static_cast<char>('a' + t));
      int startedRounds = 0;
      for (std::size_t round = 0; round < kRounds; ++round) {
        arrived.fetch_add(1);
        ++startedRounds;
        // Spin, so that all leave together; yield once it takes long, for a
        // machine with fewer free cores than threads (or valgrind's one).
        for (int spins = 0; arrived.load() < startedRounds * kWideners; ++spins) {
          if (spins > 10000) std::this_thread::yield();
        }
        channels[round].DebugMM(1, 0, "T", id.c_str(), "i");
        channels[round].DebugMM(1, 0, "T", -1LL, number, "n");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  const std::string filled = std::string(kWideners + 1, ' ') + "] ";  // the widest is 8
  for (std::size_t round = 0; round < kRounds; ++round) {
    recorder.clear();
    channels[round].DebugMM(1, 0, "T", "x", "m");
    channels[round].DebugMM(1, 0, "T", -1LL, 1, "m");
    const auto messages = recorder.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].prefix, " T [x" + filled) << "round " << round;
    EXPECT_EQ(messages[1].prefix, " T [1" + filled) << "round " << round;
  }
}

}  // namespace
