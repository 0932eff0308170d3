// A C++20 unit, whose gated calls the gate also checks at compile time: the checker reports every wrong gated and direct call.
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <string_view>

#include "MMDebug.h"
#include "MMLibLog.h"

void gatedAndDirect(MMDebug& channel, int count, long long bytes, std::string_view name) {
  MMLIB_LOG(channel, mmDebug, 2, 0, "LIB", "online with %d drives", count);  // expect-none(right)
  MMLIB_LOG(channel, mmDebug, 2, 0, "LIB", "online with %s drives", count);  // expect(wrong-type): 69: error: argument 1 of '%s'
  channel.mmdebug(2, 0, "moved %lld", bytes);  // expect-none(right)
  channel.mmdebug(2, 0, "moved %d", bytes);  // expect(wrong-type): 37: error: argument 1 of '%d'
  MMLIB_LOG_EVERY_N(10, channel, mmdebug, 2, 0, "pass %d of %d", count);  // expect(missing): 61: error: argument 2 of '%d': missing
  channel.mmError(1, 0, "TAG", "name %.*s", static_cast<int>(name.size()), name.data());  // expect-none(right)
  channel.mmError(1, 0, "TAG", "name %s", name);  // expect(class): 43: error: argument 1 of '%s'
}

// consteval, concepts and designated initialisers: a unit only C++20 parses.
consteval int drives() { return 4; }
template <typename T>
concept Counter = requires(T value) { value + 1; };
struct Limits { int low; int high; };

void modernCode(MMDebug& channel, Counter auto count) {
  constexpr Limits limits{.low = 1, .high = drives()};
  channel.mmdebug(2, 0, "%d..%d", limits.low, limits.high);  // expect-none(right)
  channel.mmdebug(2, 0, "%s", limits.high);  // expect(wrong-type): 31: error: argument 1 of '%s'
  channel.mmdebug(2, 0, "%d", count);  // expect-none(template)
}

// A gated call in a template, as the gate's check stops it when the template
// is instantiated: the checker reports it in that instantiation.
template <typename Channel>
void fromATemplate(Channel& debug, int level, long long bytes) {
  MMLIB_LOG_EVERY_N(10, debug, mmdebug, level, 0, "copied %d bytes", bytes);  // expect(template): 70: error: argument 1 of '%d': 'long long'
}
void callTheTemplate(MMDebug& channel) { fromATemplate(channel, 2, 5LL); }
