// build_mode_check.cpp: the kit as a test program sees it, in any mode of the C++ library.
// SPDX-License-Identifier: MIT
//
// Every result of MMLibTesting.h read back field by field, where a misread
// layout shows as wrong sizes, texts or a crash. Built here plain, with
// -D_GLIBCXX_DEBUG and with -D_GLIBCXX_USE_CXX11_ABI=0, and by the package
// tests against the installed kit. No test framework: its library would have to
// be built in the same mode. Exit status 0 and "build_mode_check: all N checks
// passed" when every check holds; 2 and the reason when the kit cannot be used.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "MMDebug.h"
#include "MMLibTesting.h"

namespace {

int failures = 0;
int checks = 0;

template <typename A, typename B>
void expectEqual(const A& actual, const B& expected, const char* what, int line) {
  ++checks;
  if (actual == expected) return;
  ++failures;
  std::fprintf(stderr, "build_mode_check.cpp:%d: %s is not as expected\n", line, what);
}
#define EXPECT_EQUAL(actual, expected) expectEqual((actual), (expected), #actual, __LINE__)

void checkMessages(mmlib::testing::Recorder& recorder, MMDebug& channel) {
  // Long enough to live on the heap whatever the string's layout.
  const std::string barcode(100, 'B');
  channel.DebugMM(2, 0, "DRV", 77LL, 12, "loaded %s", barcode.c_str());
  channel.mmdebug(1, 0, "%I64d", 5LL);
  const std::vector<mmlib::testing::Message> messages = recorder.messages();
  EXPECT_EQUAL(messages.size(), 2u);
  if (messages.size() != 2) return;
  EXPECT_EQUAL(messages[0].channel, static_cast<const EvDebug*>(&channel));
  EXPECT_EQUAL(messages[0].level, 2);
  EXPECT_EQUAL(messages[0].trackingId, 77LL);
  EXPECT_EQUAL(messages[0].hasPrefix, true);
  EXPECT_EQUAL(messages[0].prefix, std::string(" DRV [12] "));
  EXPECT_EQUAL(messages[0].format, std::string("loaded %s"));
  EXPECT_EQUAL(messages[0].text, "loaded " + barcode);
  EXPECT_EQUAL(messages[1].level, 1);
  EXPECT_EQUAL(messages[1].trackingId, -123456LL);
  EXPECT_EQUAL(messages[1].hasPrefix, false);
  EXPECT_EQUAL(messages[1].prefix, std::string());
  EXPECT_EQUAL(messages[1].format, std::string("%lld"));
  EXPECT_EQUAL(messages[1].text, std::string("5"));
}

void checkInitialize2(mmlib::testing::Recorder& recorder, MMDebug& channel) {
  recorder.setInitializeResult(-3);
  auto* instance = reinterpret_cast<EvDebugFileInstance*>(static_cast<std::uintptr_t>(0x1000));
  EXPECT_EQUAL(channel.initialize2(instance, "drives", 1LL << 40, true), -3);
  const std::vector<mmlib::testing::LogIdLookup> lookups = recorder.logIdLookups();
  EXPECT_EQUAL(lookups.size(), 1u);
  const std::vector<mmlib::testing::Initialization> initializations = recorder.initializations();
  EXPECT_EQUAL(initializations.size(), 1u);
  if (lookups.size() != 1 || initializations.size() != 1) return;
  EXPECT_EQUAL(lookups[0].hasName, true);
  EXPECT_EQUAL(lookups[0].name, std::string("drives"));
  EXPECT_EQUAL(initializations[0].channel, static_cast<const EvDebug*>(&channel));
  EXPECT_EQUAL(initializations[0].instance, instance);
  EXPECT_EQUAL(initializations[0].logId, lookups[0].logId);
  EXPECT_EQUAL(initializations[0].value, 1LL << 40);
  EXPECT_EQUAL(initializations[0].flag, true);
}

void checkWaits(mmlib::testing::Recorder& recorder, MMDebug& channel) {
  std::thread logger([&channel] { channel.mmError(0, 0, "DRV", "drive %d offline", 12); });
  // The predicate takes a Message built in this program's mode.
  const bool found = recorder.waitForMessage(
      [](const mmlib::testing::Message& m) {
        return m.prefix == "[DRV]" && m.text == "drive 12 offline";
      },
      std::chrono::milliseconds::max());
  logger.join();
  EXPECT_EQUAL(found, true);
  EXPECT_EQUAL(recorder.waitForMessages(1, std::chrono::milliseconds::max()), true);
  EXPECT_EQUAL(recorder.waitForMessages(2, std::chrono::milliseconds(0)), false);
}

}  // namespace

int main() {
  try {
    mmlib::testing::Recorder recorder;
    MMDebug channel;
    checkMessages(recorder, channel);
    recorder.clear();
    checkInitialize2(recorder, channel);
    recorder.clear();
    checkWaits(recorder, channel);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "build_mode_check: %s\n", error.what());
    return 2;
  }
  if (failures != 0) {
    std::fprintf(stderr, "build_mode_check: %d of %d checks failed\n", failures, checks);
    return 1;
  }
  std::fprintf(stderr, "build_mode_check: all %d checks passed\n", checks);
  return 0;
}
