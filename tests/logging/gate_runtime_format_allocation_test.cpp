// gate_runtime_format_allocation_test.cpp: what the gate's run-time format check allocates.
// SPDX-License-Identifier: MIT
//
// Nothing: a gated message whose format is read at run time allocates what
// the method does, the one copy of its format, whether the format suits its
// arguments or is replaced.
#include <string>

#include "MMLibLog.h"
#include "allocation_counter.h"
#include "channel_test.h"

namespace {

template <typename Log>
allocation::Counts countsOf(Log log) {
  allocation::Counting counting;
  log();
  return counting.counts();
}

// NOLINTBEGIN(mmlib-format): formats that are not literals, one wrong on purpose.
TEST_F(ChannelTest, TheRunTimeFormatCheckAllocatesNothingOfItsOwn) {
  recording::setFormatMessages(false);  // the double's own allocations aside
  const std::string suited = "drive %d ready";
  const std::string wrong = "drive %s ready";
  // The three messages once before counting, so that what the recording
  // double keeps of them has its room already, whatever the tests before
  // this one left it.
  auto logAll = [&] {
    channel.mmDebug(1, 0, "T", suited.c_str(), 5);
    MMLIB_LOG(channel, mmDebug, 1, 0, "T", suited.c_str(), 5);
    MMLIB_LOG(channel, mmDebug, 1, 0, "T", wrong.c_str(), 5);
  };
  logAll();
  recording::reset();
  recording::setDebugLevel(3);
  recording::setFormatMessages(false);
  const allocation::Counts direct =
      countsOf([&] { channel.mmDebug(1, 0, "T", suited.c_str(), 5); });
  const allocation::Counts gated =
      countsOf([&] { MMLIB_LOG(channel, mmDebug, 1, 0, "T", suited.c_str(), 5); });
  const allocation::Counts replaced =
      countsOf([&] { MMLIB_LOG(channel, mmDebug, 1, 0, "T", wrong.c_str(), 5); });
  EXPECT_EQ(direct.arrayNews, 1);
  for (const allocation::Counts& counts : {gated, replaced}) {
    EXPECT_EQ(counts.news, direct.news);
    EXPECT_EQ(counts.arrayNews, direct.arrayNews);
    EXPECT_EQ(counts.arrayDeletes, direct.arrayDeletes);
  }
  ASSERT_EQ(recording::handleCalls().size(), 3u);
  EXPECT_EQ(recording::handleCalls()[2].format, "%s");
}
// NOLINTEND(mmlib-format)

}  // namespace
