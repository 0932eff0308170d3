// prefix_fuzzer.cpp: prefix composition under any sequence of message calls on one channel.
// SPDX-License-Identifier: MIT
//
// The calls are mmDebug, mmError and the three DebugMM methods, with any tags,
// id texts, labels, numbers and tracking ids, null pointers and suppressed
// levels among them.
//
// A small model of the channel keeps its own two column widths and composes
// each uncut prefix independently of the library. Every message handed on must
// carry the first 510 (tagged) or 511 (column) characters of the model's
// text, and so also the widths the width rule gives; a message the model says
// is dropped must not arrive, and must leave the widths alone.
//
// Input: a sequence of calls, each an operation byte followed by its
// arguments (see `Operation`).
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MMDebug.h"
#include "byte_reader.h"
#include "fuzz_check.h"
#include "recording_platform.h"

namespace {

constexpr int kCurrentLevel = 3;
constexpr long long kNoTrackingId = -123456;
constexpr std::size_t kTaggedLimit = 510;
constexpr std::size_t kColumnLimit = 511;

// The operation byte: bits 0-2 the method (modulo 5), then one bit each for
// a null tag, a null id text or label, a null format, and a level above the
// channel's.
struct Operation {
  explicit Operation(std::uint8_t bits)
      : method((bits & 7) % 5),
        nullTag((bits & 8) != 0),
        nullText((bits & 16) != 0),
        nullFormat((bits & 32) != 0),
        suppressed((bits & 64) != 0) {}
  int method;
  bool nullTag, nullText, nullFormat, suppressed;
};

enum Method { kMmDebug, kMmError, kIdText, kNumber, kLabel };

// The expected channel: its widths and the prefix each call must hand on.
struct Model {
  std::uint32_t numberWidth = 2;
  std::uint32_t idTextWidth = 2;

  static std::string column(std::uint32_t width, const std::string& text) {
    const std::string fill = width > text.size() ? std::string(width - text.size(), ' ') : "";
    return "[" + text + fill + "] ";
  }
  // The width rule: the column segment's length less 3, when it is greater.
  static void widen(std::uint32_t& width, const std::string& segment) {
    const auto wanted = static_cast<std::uint32_t>(segment.size() - 3);
    if (wanted > width) width = wanted;
  }
};

// atol's reading, by the C library itself (long is 64 bits here).
bool readsAsMinusOne(const std::string& text) {
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return value == -1 && errno == 0;
}

long long handedOnTrackingId(long long given) { return given >= 0 ? given : kNoTrackingId; }

struct Expected {
  bool emitted = false;
  std::string uncut;
  std::size_t limit = 0;
  long long trackingId = 0;
};

void checkCall(const Expected& expected, int level) {
  const std::vector<recording::HandleCall> calls = recording::handleCalls();
  if (!expected.emitted) {
    FUZZ_CHECK(calls.empty());
    return;
  }
  FUZZ_CHECK(calls.size() == 1);
  const recording::HandleCall& call = calls[0];
  FUZZ_CHECK(call.prefixPointer != nullptr);
  FUZZ_CHECK(call.prefix.size() <= expected.limit);
  FUZZ_CHECK_TEXT_EQ(call.prefix, expected.uncut.substr(0, expected.limit));
  FUZZ_CHECK(call.trackingId == expected.trackingId);
  FUZZ_CHECK(call.level == level);
  FUZZ_CHECK_TEXT_EQ(call.format, "n=%lld");
}

void freshRecording() {
  static mmlib::testing::Recorder recorder;  // records for the whole run
  recording::reset();
  recording::setDebugLevel(kCurrentLevel);
  recording::setFormatMessages(false);
}

void runOne(fuzzing::ByteReader& input, MMDebug& channel, Model& model) {
  const Operation op(input.byte());
  const std::string tagText = input.text();
  fuzzing::ExactText tagBuffer(tagText);
  const char* tag = op.nullTag ? nullptr : tagBuffer.get();
  const std::string tagSegment = " " + (op.nullTag ? std::string() : tagText) + " ";
  const char* format = op.nullFormat ? nullptr : "n=%I64d";
  const int level = op.suppressed ? kCurrentLevel + 1 : kCurrentLevel - (input.byte() & 3);
  const bool passes = !op.suppressed && !op.nullFormat;

  freshRecording();
  Expected expected;
  switch (op.method) {
    case kMmDebug:
    case kMmError: {
      if (op.method == kMmDebug) {
        channel.mmDebug(level, 0, tag, format, 1LL);
      } else {
        channel.mmError(level, 0, tag, format, 1LL);
      }
      expected.emitted = passes;
      expected.uncut = "[" + (op.nullTag ? std::string() : tagText) + "]";
      expected.limit = kTaggedLimit;
      expected.trackingId = op.method == kMmDebug ? 0 : kNoTrackingId;
      break;
    }
    case kIdText: {
      const std::string idText = input.text();
      fuzzing::ExactText idBuffer(idText);
      channel.DebugMM(level, 0, tag, op.nullText ? nullptr : idBuffer.get(), format, 1LL);
      expected.emitted = passes && !op.nullText;
      if (expected.emitted) {
        const std::string segment =
            Model::column(model.idTextWidth, readsAsMinusOne(idText) ? "" : idText);
        expected.uncut = tagSegment + segment;
        Model::widen(model.idTextWidth, segment);
      }
      expected.limit = kColumnLimit;
      expected.trackingId = kNoTrackingId;
      break;
    }
    case kNumber: {
      const auto trackingId = input.integer<long long>();
      const auto number = input.integer<int>();
      channel.DebugMM(level, 0, tag, trackingId, number, format, 1LL);
      expected.emitted = passes;
      if (expected.emitted) {
        const std::string segment =
            Model::column(model.numberWidth, number == -1 ? "" : std::to_string(number));
        expected.uncut = tagSegment + segment;
        Model::widen(model.numberWidth, segment);
      }
      expected.limit = kColumnLimit;
      expected.trackingId = handedOnTrackingId(trackingId);
      break;
    }
    default: {
      const std::string label = input.text();
      fuzzing::ExactText labelBuffer(label);
      const auto trackingId = input.integer<long long>();
      channel.DebugMM(level, 0, tag, op.nullText ? nullptr : labelBuffer.get(), trackingId, format,
                      1LL);
      expected.emitted = passes;
      expected.uncut = tagSegment + Model::column(20, op.nullText ? "N/A " : label);
      expected.limit = kColumnLimit;
      expected.trackingId = handedOnTrackingId(trackingId);
      break;
    }
  }
  checkCall(expected, level);
}

// Both widths, read back through empty columns: " " + "" + " " + "[" and
// width spaces + "] ".
void checkWidths(MMDebug& channel, const Model& model) {
  freshRecording();
  channel.DebugMM(1, 0, "", -1LL, -1, "n=%I64d", 0LL);
  checkCall({true, "  " + Model::column(model.numberWidth, ""), kColumnLimit, kNoTrackingId}, 1);
  freshRecording();
  channel.DebugMM(1, 0, "", "-1", "n=%I64d", 0LL);
  checkCall({true, "  " + Model::column(model.idTextWidth, ""), kColumnLimit, kNoTrackingId}, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ByteReader input(data, size);
  MMDebug channel;
  Model model;
  while (!input.done()) runOne(input, channel, model);
  checkWidths(channel, model);
  return 0;
}
