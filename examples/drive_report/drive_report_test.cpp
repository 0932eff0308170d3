// drive_report_test.cpp: the routine's test as a plain program, with no test framework.
// SPDX-License-Identifier: MIT
//
// Linked with MMLib::MMLib and MMLib::Testing (or `pkg-config mmlib-testing`);
// exit status 0 when every check holds.
#include <cstdio>
#include <string>
#include <vector>

#include "MMLibTesting.h"
#include "drive_report.h"

namespace {

int failures = 0;
int checks = 0;

template <typename A, typename B>
void expectEqual(const A& actual, const B& expected, const char* what, int line) {
  ++checks;
  if (actual == expected) return;
  ++failures;
  std::fprintf(stderr, "drive_report_test.cpp:%d: %s is not as expected\n", line, what);
}
#define EXPECT_EQUAL(actual, expected) expectEqual((actual), (expected), #actual, __LINE__)

}  // namespace

int main() {
  mmlib::testing::Recorder recorder;  // the program's channels record from here on
  recorder.setDebugLevel(3);
  MMDebug log;
  EXPECT_EQUAL(openDriveLog(log), 0);
  const std::vector<mmlib::testing::LogIdLookup> lookups = recorder.logIdLookups();
  EXPECT_EQUAL(lookups.size(), 1u);
  if (!lookups.empty()) EXPECT_EQUAL(lookups[0].name, std::string("drives"));

  reportDriveOffline(log, 77, 12, "A00014L8", 734003200LL);
  std::vector<mmlib::testing::Message> messages = recorder.messages();
  EXPECT_EQUAL(messages.size(), 2u);  // the level-4 detail is left out
  if (messages.size() == 2) {
    const mmlib::testing::Message& line = messages[0];
    EXPECT_EQUAL(line.channel, static_cast<const EvDebug*>(&log));
    EXPECT_EQUAL(line.level, 2);
    EXPECT_EQUAL(line.trackingId, 77LL);
    EXPECT_EQUAL(line.hasPrefix, true);
    EXPECT_EQUAL(line.prefix, std::string(" DRV [12] "));
    EXPECT_EQUAL(line.format, std::string("offline with %s, %lld bytes written"));
    EXPECT_EQUAL(line.text, std::string("offline with A00014L8, 734003200 bytes written"));
    const mmlib::testing::Message& error = messages[1];
    EXPECT_EQUAL(error.level, 0);
    EXPECT_EQUAL(error.trackingId, -123456LL);
    EXPECT_EQUAL(error.prefix, std::string("[DRV]"));
    EXPECT_EQUAL(error.format, std::string("drive %d went offline during a write"));
    EXPECT_EQUAL(error.text, std::string("drive 12 went offline during a write"));
  }

  // A failing facility does not take the routine down: the first hand-off
  // throws, the channel swallows it, the rest is logged.
  recorder.clear();
  recorder.throwOnHandOff(1);
  reportDriveOffline(log, 78, 3, "A00015L8", 0);
  EXPECT_EQUAL(recorder.pendingThrows(), 0);
  messages = recorder.messages();
  EXPECT_EQUAL(messages.size(), 1u);
  if (!messages.empty()) {
    EXPECT_EQUAL(messages[0].text, std::string("drive 3 went offline during a write"));
  }

  if (failures != 0) {
    std::fprintf(stderr, "drive_report_test: %d of %d checks failed\n", failures, checks);
    return 1;
  }
  std::fprintf(stderr, "drive_report_test: all %d checks passed\n", checks);
  return 0;
}
