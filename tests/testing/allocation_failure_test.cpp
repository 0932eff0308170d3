// allocation_failure_test.cpp: the kit out of memory copying its records: the call throws.
// SPDX-License-Identifier: MIT
//
// The call fails with std::bad_alloc: a wait does not report "not found" for a
// message that is there, and messages() returns nothing false.
#include <gtest/gtest.h>

#include <chrono>
#include <new>

#include "MMDebug.h"
#include "MMLibTesting.h"
#include "allocation_counter.h"

namespace {

using mmlib::testing::Message;
using mmlib::testing::Recorder;
using std::chrono::milliseconds;

TEST(AllocationFailureTest, ReachesTheCallerOfEveryCopyOfTheRecords) {
  Recorder recorder;
  MMDebug channel;
  channel.mmdebug(0, 0, "there");
  const auto there = [](const Message& m) { return m.text == "there"; };
  {
    const allocation::FailingNew failing;
    EXPECT_THROW(recorder.waitForMessage(there, milliseconds(0)), std::bad_alloc);
    EXPECT_THROW(recorder.waitForMessage(there, milliseconds::max()), std::bad_alloc);
    EXPECT_THROW(recorder.messages(), std::bad_alloc);
    EXPECT_THROW(recorder.logIdLookups(), std::bad_alloc);
    EXPECT_THROW(recorder.initializations(), std::bad_alloc);
    // Counting needs no copy.
    EXPECT_TRUE(recorder.waitForMessages(1, milliseconds(0)));
  }
  // Nothing was lost: with memory again, the same calls succeed.
  EXPECT_TRUE(recorder.waitForMessage(there, milliseconds(0)));
  EXPECT_EQ(recorder.messages().size(), 1u);
}

}  // namespace
