// The routine's test with GoogleTest, linked with MMLib::MMLib,
// MMLib::Testing and GTest::gtest_main.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MMLibTesting.h"
#include "drive_report.h"

namespace {

class DriveReportTest : public ::testing::Test {
 protected:
  DriveReportTest() { recorder.setDebugLevel(3); }

  mmlib::testing::Recorder recorder;  // one per test: each starts empty
  MMDebug log;
};

TEST_F(DriveReportTest, WritesTheDriveLineAndTheErrorButNotTheDetail) {
  reportDriveOffline(log, 77, 12, "A00014L8", 734003200LL);

  const auto messages = recorder.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].level, 2);
  EXPECT_EQ(messages[0].trackingId, 77);
  EXPECT_EQ(messages[0].prefix, " DRV [12] ");
  EXPECT_EQ(messages[0].format, "offline with %s, %lld bytes written");
  EXPECT_EQ(messages[0].text, "offline with A00014L8, 734003200 bytes written");
  EXPECT_EQ(messages[1].level, 0);
  EXPECT_EQ(messages[1].prefix, "[DRV]");
  EXPECT_EQ(messages[1].text, "drive 12 went offline during a write");
}

TEST_F(DriveReportTest, SurvivesAFailingFacility) {
  recorder.throwOnHandOff(1);
  reportDriveOffline(log, 77, 12, "A00014L8", 0);
  EXPECT_EQ(recorder.pendingThrows(), 0);
  ASSERT_EQ(recorder.messages().size(), 1u);
  EXPECT_EQ(recorder.messages()[0].prefix, "[DRV]");
}

TEST_F(DriveReportTest, ReportsFromAWorkerThread) {
  std::thread worker([this] { reportDriveOffline(log, 5, 1, "A00001L8", 0); });
  EXPECT_TRUE(recorder.waitForMessage(
      [](const mmlib::testing::Message& m) { return m.prefix == "[DRV]"; },
      std::chrono::seconds(10)));
  worker.join();
}

}  // namespace
