// drive_report_gtest.cpp: the routine's test with GoogleTest and GoogleMock.
// SPDX-License-Identifier: MIT
//
// Linked with MMLib::MMLib, MMLib::Testing, GTest::gmock and GTest::gtest_main.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MMLibTesting.h"
#include "MMLibTestingMatchers.h"
#include "drive_report.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace mmlib::testing::matchers;

// Runs reportDriveOffline against a recorder and checks what reached it. The recorder's level of 3
// lets the messages at levels 2 and 0 through and holds back the detail at level 4. The recorder
// is declared before the channel, so it is built first and destroyed last.
class DriveReportTest : public ::testing::Test {
 protected:
  DriveReportTest() { recorder.setDebugLevel(3); }

  mmlib::testing::Recorder recorder;  // one per test: each starts empty
  MMDebug log;
};

TEST_F(DriveReportTest, WritesTheDriveLineAndTheErrorButNotTheDetail) {
  reportDriveOffline(log, 77, 12, "A00014L8", 734003200LL);

  // ElementsAre fixes count and order, so an extra level 4 message would fail here.
  EXPECT_THAT(recorder.messages(),
              ElementsAre(IsMessage(Level(2), TrackingId(77), Prefix(" DRV [12] "),
                                    Format("offline with %s, %lld bytes written"),
                                    Text("offline with A00014L8, 734003200 bytes written")),
                          IsMessage(Level(0), Prefix("[DRV]"), Text(HasSubstr("offline")))));
}

TEST_F(DriveReportTest, SurvivesAFailingFacility) {
  recorder.throwOnHandOff(1);
  reportDriveOffline(log, 77, 12, "A00014L8", 0);
  // Zero pending shows that the DebugMM line, the first hand-off, used up the throw.
  EXPECT_EQ(recorder.pendingThrows(), 0);
  EXPECT_THAT(recorder.messages(), ElementsAre(Prefix("[DRV]")));
}

TEST_F(DriveReportTest, ReportsFromAWorkerThread) {
  std::thread worker([this] { reportDriveOffline(log, 5, 1, "A00001L8", 0); });
  // A matcher serves as the predicate too.
  EXPECT_TRUE(
      recorder.waitForMessage(::testing::Matches(Prefix("[DRV]")), std::chrono::seconds(10)));
  // The expectation above is non-fatal, so a timeout still reaches this join; destroying a
  // joinable thread would terminate the program.
  worker.join();
}

}  // namespace
