// layout_test.cpp: MMDebug's layout, part of the binary interface.
// SPDX-License-Identifier: MIT
//
// Programs of the layer were built against it: its EvEvent base, then
// numberWidth and idTextWidth, each a plain 32-bit unsigned field in the
// target's byte order, 32 bytes in all on the three 64-bit targets with the
// stand-in's EvEvent. Programs compiled in any language mode share these
// objects, so the fields must hold the widths as plain values where those
// programs expect them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "channel_test.h"

static_assert(sizeof(EvEvent) == 24, "the stand-in's EvEvent: a vtable pointer and its fields");
static_assert(sizeof(MMDebug) == 32, "MMDebug keeps the size of the interface");
static_assert(alignof(MMDebug) == alignof(EvEvent), "the widths add no alignment");

namespace {

std::uint32_t fieldAt(const MMDebug& channel, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&channel) + offset, sizeof value);
  return value;
}

constexpr std::size_t kNumberWidthOffset = 24;
constexpr std::size_t kIdTextWidthOffset = 28;

TEST_F(ChannelTest, TheWidthsArePlain32BitFieldsBehindTheBase) {
  EXPECT_EQ(fieldAt(channel, kNumberWidthOffset), 2u);
  EXPECT_EQ(fieldAt(channel, kIdTextWidthOffset), 2u);

  // Different widths, so that swapped fields show.
  channel.DebugMM(1, 0, "DRV", -1LL, 12345, "m");
  channel.DebugMM(1, 0, "DRV", "ABCDEFG", "m");
  EXPECT_EQ(fieldAt(channel, kNumberWidthOffset), 5u);
  EXPECT_EQ(fieldAt(channel, kIdTextWidthOffset), 7u);
}

}  // namespace
