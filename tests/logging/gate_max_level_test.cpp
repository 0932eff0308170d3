// gate_max_level_test.cpp: MMLIB_LOG_MAX_LEVEL, defined before the include.
// SPDX-License-Identifier: MIT
//
// Messages of the gate's macros above it are dropped without asking the
// platform and without evaluating anything but the level, whether the level is
// a constant or not.
#define MMLIB_LOG_MAX_LEVEL 2

#include <gtest/gtest.h>

#include "MMLibLog.h"
#include "channel_test.h"

namespace {

class MaxLevelTest : public ChannelTest {
 protected:
  MaxLevelTest() { recording::setDebugLevel(5); }

  int argument() { return ++evaluations; }
  int evaluations = 0;
};

TEST_F(MaxLevelTest, ConstantLevelsAboveItAreRemoved) {
  MMLIB_LOG(channel, mmdebug, 3, 0, "%d", argument());
  MMLIB_LOG(channel, DebugMM, 5, 0, "DRV", 1LL, 2, "%d", argument());
  MMLIB_LOG_EVERY_N(1, channel, mmdebug, 3, 0, "%d", argument());
  MMLIB_LOG_FIRST_N(9, channel, mmdebug, 3, 0, "%d", argument());
  MMLIB_LOG_EVERY_SEC(0, channel, mmdebug, 3, 0, "%d", argument());
  EXPECT_FALSE(MMLIB_LOG_ON(channel, 3));
  EXPECT_EQ(evaluations, 0);
  EXPECT_EQ(recording::getDebugLevelCalls(), 0);
  EXPECT_TRUE(recording::handleCalls().empty());
}

TEST_F(MaxLevelTest, ALevelKnownAtRunTimeIsComparedWithItFirst) {
  for (int level = 0; level <= 4; ++level) {
    recording::reset();
    recording::setDebugLevel(5);
    MMLIB_LOG(channel, mmdebug, level, 0, "%d", argument());
    const bool kept = level <= 2;
    EXPECT_EQ(recording::getDebugLevelCalls(), kept ? 2 : 0) << "level " << level;
    EXPECT_EQ(recording::handleCalls().size(), kept ? 1u : 0u) << "level " << level;
  }
  EXPECT_EQ(evaluations, 3);
}

TEST_F(MaxLevelTest, LevelsUpToItPassTheGateAsEver) {
  MMLIB_LOG(channel, mmDebug, 2, 0, "LIB", "%d", argument());
  EXPECT_TRUE(MMLIB_LOG_ON(channel, 2));
  recording::setDebugLevel(1);
  MMLIB_LOG(channel, mmDebug, 2, 0, "LIB", "%d", argument());
  EXPECT_FALSE(MMLIB_LOG_ON(channel, 2));
  EXPECT_EQ(evaluations, 1);
  ASSERT_EQ(recording::handleCalls().size(), 1u);
  EXPECT_EQ(recording::handleCalls()[0].prefix, "[LIB]");
}

}  // namespace
