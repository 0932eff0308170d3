// formats_not_literal.cpp: message calls whose format is not a literal at the call.
// SPDX-License-Identifier: MIT
//
// Right and wrong. A format known only at run time with no argument after
// it is an error (as clang's -Wformat-security), fixed by passing it through
// "%s"; with arguments it is reported only under --non-literal
// ("on-request" marks those calls). A constant that a literal initialises is
// checked as that literal, its findings standing at the call as clang places
// them (an argument's at the argument), with a note where the format is
// defined; a certain fix is made there. Expectations as in calls_cxx98.cpp.
#include "MMDebug.h"
#include "MMLibLog.h"

constexpr const char* kMoved = "moved %d blocks";
static const char* const kWindows = "wrote %I32d blocks";  // expect-none(constant) // fix: "wrote %d blocks"
const char kReady[] = "drive %s ready";
const char kBraced[] = {"slot %d"};
const char* const kAlias = kMoved;
extern const char* const kElsewhere;
static const char* kChangeable = "changeable";  // not const: its text may change

// A macro of the caller's own: one more argument would not reach the call,
// so its finding has no fix.
#define LABEL_LOG(text) channel.mmDebug(2, 0, "LBL", text)

void loneRunTimeFormats(MMDebug& channel, const char* label, char* buffer) {
  channel.mmdebug(1, 0, label);  // expect(lone): 25: error: the format is not a string literal, and the call passes no argument // fix: channel.mmdebug(1, 0, "%s", label);
  channel.mmdebug(1, 0, 0, buffer);  // expect(lone): 28: error: the format is not a string literal // fix: channel.mmdebug(1, 0, 0, "%s", buffer);
  channel.mmDebug(1, 0, "RUN", label);  // expect(lone): 32: error: the format is not a string literal // fix: channel.mmDebug(1, 0, "RUN", "%s", label);
  channel.DebugMM(1, 0, "RUN", 5LL, 7, (label));  // expect(lone): 40: error: the format is not a string literal // fix: channel.DebugMM(1, 0, "RUN", 5LL, 7, "%s", (label));
  channel.mmerror(1, 0, kElsewhere);  // expect(lone): 25: error: the format is not a string literal // fix: channel.mmerror(1, 0, "%s", kElsewhere);
  channel.mmerror(1, 0, kChangeable);  // expect(lone): 25: error: the format is not a string literal // fix: channel.mmerror(1, 0, "%s", kChangeable);
  MMLIB_LOG(channel, mmDebug, 2, 0, "RUN", label);  // expect(lone-gated): 44: error: the format is not a string literal // fix: MMLIB_LOG(channel, mmDebug, 2, 0, "RUN", "%s", label);
  MMLIB_LOG_EVERY_N(4, channel, mmdebug, 2, 0, buffer);  // expect(lone-gated): 48: error: the format is not a string literal // fix: MMLIB_LOG_EVERY_N(4, channel, mmdebug, 2, 0, "%s", buffer);
  LABEL_LOG(label);  // expect(lone-macro): 13: error: the format is not a string literal
  channel.mmdebug(1, 0, "%s", label);  // expect-none(right)
  channel.mmdebug(1, 0, nullptr);  // expect-none(null)
  channel.mmdebug(1, 0, label);  // NOLINT(mmlib-format) // expect-none(nolint)
}

void constantFormats(MMDebug& channel, int count, long long blocks) {
  channel.mmdebug(1, 0, kMoved, count);  // expect-none(constant)
  channel.mmdebug(1, 0, kMoved, blocks);  // expect(constant): 33: error: argument 1 of '%d': 'long long'
  channel.mmdebug(1, 0, kWindows, count);  // expect(constant): 25: error: '%I32d'
  channel.mmdebug(1, 0, kReady, count);  // expect(constant): 33: error: argument 1 of '%s': 'int'
  channel.mmdebug(1, 0, kReady);  // expect(constant): 25: error: argument 1 of '%s': missing
  channel.mmdebug(1, 0, kBraced, count);  // expect-none(constant)
  channel.mmdebug(1, 0, kBraced, "one");  // expect(constant): 34: error: argument 1 of '%d'
  channel.mmdebug(1, 0, kAlias, count);  // expect-none(constant)
  channel.mmdebug(1, 0, kAlias, "one");  // expect(constant): 33: error: argument 1 of '%d'
  MMLIB_LOG(channel, mmDebug, 2, 0, "CON", kReady, "up");  // expect-none(constant)
  MMLIB_LOG(channel, mmDebug, 2, 0, "CON", kReady, count);  // expect(constant): 52: error: argument 1 of '%s'
}

void conditionalFormats(MMDebug& channel, int count) {
  channel.mmdebug(1, 0, count > 1 ? "%d blocks" : "%d block", count);  // expect-none(conditional)
  channel.mmdebug(1, 0, count > 1 ? "%d blocks" : "%s block", count);  // expect(conditional): 63: error: argument 1 of '%s'
  channel.mmdebug(1, 0, count > 1 ? "blocks" : nullptr);  // expect-none(conditional)
  channel.mmdebug(1, 0, count > 1 ? kMoved : "none");  // expect(conditional): 25: error: argument 1 of '%d': missing
}

void runTimeFormatsWithArguments(MMDebug& channel, const char* format, int count) {
  channel.mmdebug(1, 0, format, count);  // expect-none(on-request)
  MMLIB_LOG(channel, mmDebug, 2, 0, "RUN", format, count);  // expect-none(on-request)
}
