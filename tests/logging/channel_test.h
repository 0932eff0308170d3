// channel_test.h: shared fixture of the logging tests.
// SPDX-License-Identifier: MIT
//
// A Recorder of the test kit at debug level 3 and a fresh channel.
#ifndef MMLIB_TESTS_LOGGING_CHANNEL_TEST_H
#define MMLIB_TESTS_LOGGING_CHANNEL_TEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMDebug.h"
#include "recording_platform.h"

constexpr long long kNoTrackingId = -123456;

class ChannelTest : public ::testing::Test {
 protected:
  ChannelTest() {
    recording::reset();
    recording::setDebugLevel(3);
  }
  ~ChannelTest() override { recording::reset(); }

  // The one message handed on since the test began.
  static recording::HandleCall onlyCall() {
    std::vector<recording::HandleCall> calls = recording::handleCalls();
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? recording::HandleCall{} : calls.front();
  }

  // The prefix of the last message handed on.
  static std::string lastPrefix() {
    std::vector<recording::HandleCall> calls = recording::handleCalls();
    EXPECT_FALSE(calls.empty());
    return calls.empty() ? std::string("<none>") : calls.back().prefix;
  }

  mmlib::testing::Recorder recorder;  // the kit records while it lives
  MMDebug channel;
};

#endif  // MMLIB_TESTS_LOGGING_CHANNEL_TEST_H
