// gate_without_runtime_check_test.cpp: the gate with MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK.
// SPDX-License-Identifier: MIT
//
// The program leaves the run-time check out: a format that is not a literal
// reaches the method unread, as a direct call hands it on.
#define MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMLibLog.h"
#include "channel_test.h"

namespace {

class GateWithoutRuntimeCheckTest : public ChannelTest {};

TEST_F(GateWithoutRuntimeCheckTest, HandsANonLiteralFormatOnUnread) {
  // An unknown conversion: one the C library prints as it is, so applying
  // it unchecked is safe here.
  const std::string format = "drive %k ready";
  MMLIB_LOG(channel, mmDebug, 2, 0, "DRV", format.c_str());  // NOLINT(mmlib-format)
  const std::vector<mmlib::testing::Message> logged = recorder.messages();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].format, format);
}

}  // namespace
