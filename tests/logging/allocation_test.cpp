// allocation_test.cpp: what the channel allocates: one copy per emitted message.
// SPDX-License-Identifier: MIT
//
// Nothing before or at the gate; one array copy per emitted message, released
// on every path.
#include <pthread.h>

#include <new>
#include <stdexcept>

#include "allocation_counter.h"
#include "channel_test.h"

namespace {

// Measures the heap use of the channel by wrapping its calls in a counter, for suppressed, null,
// emitted, throwing, failing and cancelled messages. The fixture sets the debug level to 3, so
// level 4 stops at the gate and level 1 is handed on. This helper makes eight calls, one per
// overload, and the expected counts of 8 below depend on that number.
void logWithEveryMethod(MMDebug& channel, int level) {
  channel.mmdebug(level, 0, "n=%I64d", 1LL);
  channel.mmdebug(level, 0, 0, "n=%I64d", 1LL);
  channel.mmerror(level, 0, "n=%I64d", 1LL);
  channel.mmDebug(level, 0, "T", "n=%I64d", 1LL);
  channel.mmError(level, 0, "T", "n=%I64d", 1LL);
  channel.DebugMM(level, 0, "T", "1234", "n=%I64d", 1LL);
  channel.DebugMM(level, 0, "T", 1LL, 12345, "n=%I64d", 1LL);
  channel.DebugMM(level, 0, "T", "SLOT", 1LL, "n=%I64d", 1LL);
}

TEST_F(ChannelTest, ASuppressedMessageAllocatesNothing) {
  allocation::Counting counting;
  logWithEveryMethod(channel, 4);
  EXPECT_EQ(counting.counts().news, 0);
  // Shows that all eight calls did reach the gate, so the zero above is not the result of calls
  // that did nothing.
  EXPECT_EQ(recording::getDebugLevelCalls(), 8);
}

// Level 1 would pass the gate, so it is the null format, or in the third call the null id text,
// that stops each message.
TEST_F(ChannelTest, ANullFormatOrIdTextAllocatesNothing) {
  allocation::Counting counting;
  channel.mmdebug(1, 0, nullptr);
  channel.mmDebug(1, 0, "T", nullptr);
  channel.DebugMM(1, 0, "T", nullptr, "m");
  channel.DebugMM(1, 0, "T", 1LL, 1, nullptr);
  EXPECT_EQ(counting.counts().news, 0);
  EXPECT_TRUE(recording::handleCalls().empty());
}

TEST_F(ChannelTest, AGetDebugLevelExceptionLeavesNothingAllocated) {
  // Installed before counting starts, so that storing the hook is not counted. Its exception
  // reaches the caller, unlike one thrown during the hand-off.
  recording::onGetDebugLevel([] { throw 1; });
  allocation::Counting counting;
  EXPECT_THROW(channel.mmDebug(1, 0, "T", "m"), int);
  EXPECT_EQ(counting.counts().arrayNews, 0);
}

TEST_F(ChannelTest, AnEmittedMessageMakesOneArrayCopyAndReleasesIt) {
  recording::setFormatMessages(false);  // the double's own allocations aside
  allocation::Counting counting;
  channel.mmDebug(1, 0, "T", "abc");
  // Taken before onlyCall(), which builds a vector of its own.
  const allocation::Counts counts = counting.counts();
  EXPECT_EQ(counts.arrayNews, 1);
  EXPECT_EQ(counts.arrayDeletes, 1);
  EXPECT_EQ(counts.lastArrayDelete, counts.lastArrayNew);
  // The facility received the copy itself and not the caller's literal. The array is already
  // released here, so the pointer may be compared but not read.
  EXPECT_EQ(onlyCall().formatPointer, counts.lastArrayNew);
}

TEST_F(ChannelTest, TheCopyIsReleasedWhateverTheFacilityThrows) {
  const recording::Hook throwers[] = {
      [] { throw 42; },
      [] { throw std::runtime_error("x"); },
      [] { throw std::bad_alloc(); },
      [] { throw "x"; },
  };
  for (const recording::Hook& thrower : throwers) {
    recording::onHandle(thrower);
    allocation::Counting counting;
    // Called without a guard: an exception that escaped the channel would end the test here.
    logWithEveryMethod(channel, 1);
    const allocation::Counts counts = counting.counts();
    EXPECT_EQ(counts.arrayNews, 8);
    EXPECT_EQ(counts.arrayDeletes, 8);
  }
}

TEST_F(ChannelTest, AnAllocationFailureDropsTheMessage) {
  {
    // Array allocation fails only while this object lives; after the block the same channel must
    // work again.
    allocation::FailingArrayNew failing;
    EXPECT_NO_THROW(logWithEveryMethod(channel, 1));
  }
  EXPECT_TRUE(recording::handleCalls().empty());
  channel.mmdebug(1, 0, "after");
  EXPECT_EQ(onlyCall().message, "after");
}

// Cancelling a thread unwinds it with a special exception that must not be
// swallowed; the channel lets it pass, having released its copy.
struct CancelledLog {
  MMDebug* channel;
  allocation::Counts counts;
  bool returned = false;
};

void* logAndGetCancelled(void* argument) {
  auto* log = static_cast<CancelledLog*>(argument);
  // Its destructor also runs when the thread is unwound, after the frames of mmdebug are gone, so
  // the release of the copy is already counted.
  struct Report {
    allocation::Counting counting;
    CancelledLog* log;
    ~Report() { log->counts = counting.counts(); }
  } report{{}, log};
  log->channel->mmdebug(1, 0, "cancelled");
  log->returned = true;
  return nullptr;
}

TEST_F(ChannelTest, ACancelledThreadUnwindsThroughTheHandOff) {
  recording::onHandle([] {
    // By default this only marks the thread; pthread_testcancel() then starts the unwinding,
    // inside the hand-off.
    pthread_cancel(pthread_self());
    pthread_testcancel();
  });
  CancelledLog log{&channel, {}, false};
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, nullptr, logAndGetCancelled, &log), 0);
  void* result = nullptr;
  // The join also makes the thread's writes to log visible here and keeps log alive long enough.
  ASSERT_EQ(pthread_join(thread, &result), 0);
  EXPECT_EQ(result, PTHREAD_CANCELED);
  EXPECT_FALSE(log.returned);
  EXPECT_EQ(log.counts.arrayNews, 1);
  EXPECT_EQ(log.counts.arrayDeletes, 1);
}

}  // namespace
