// copy_test.cpp: MMDebug copies as a class of its shape would (an EvEvent and two 32-bit widths).
// SPDX-License-Identifier: MIT
//
// Implicitly, exactly when its EvEvent base can be copied, and the copy carries
// the column widths.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "channel_test.h"

static_assert(std::is_copy_constructible<MMDebug>::value ==
                  std::is_copy_constructible<EvEvent>::value,
              "MMDebug must be copy-constructible exactly when EvEvent is");
static_assert(std::is_copy_assignable<MMDebug>::value == std::is_copy_assignable<EvEvent>::value,
              "MMDebug must be copy-assignable exactly when EvEvent is");
// Nor may the widths add a way to fail that the base does not have.
static_assert(std::is_nothrow_copy_constructible<MMDebug>::value ==
                  std::is_nothrow_copy_constructible<EvEvent>::value,
              "copying the widths must not throw");
static_assert(std::is_nothrow_copy_assignable<MMDebug>::value ==
                  std::is_nothrow_copy_assignable<EvEvent>::value,
              "assigning the widths must not throw");
static_assert(sizeof(MMDebug) == sizeof(EvEvent) + 2 * sizeof(std::uint32_t),
              "MMDebug is its EvEvent base and two 32-bit widths");

namespace {

void number(MMDebug& c, int n) { c.DebugMM(1, 0, "DRV", -1LL, n, "m"); }
void idText(MMDebug& c, const char* id) { c.DebugMM(1, 0, "DRV", id, "m"); }

// The stand-in's EvEvent can be copied, so these compile here; against a
// platform whose EvEvent cannot, neither would the copies of MMDebug.
TEST_F(ChannelTest, CopiesAndAssignmentsCarryTheWidthsAndStayIndependent) {
  number(channel, 12345);
  idText(channel, "ABCDEFG");

  MMDebug copy(channel);
  MMDebug assigned;
  assigned = channel;
  for (MMDebug* c : {&copy, &assigned}) {
    number(*c, 1);
    EXPECT_EQ(lastPrefix(), " DRV [1    ] ");
    idText(*c, "A");
    EXPECT_EQ(lastPrefix(), " DRV [A      ] ");
  }

  // Widening a copy leaves the original as it was.
  number(copy, 123456789);
  idText(copy, "ABCDEFGHIJ");
  number(channel, 1);
  EXPECT_EQ(lastPrefix(), " DRV [1    ] ");
  idText(channel, "A");
  EXPECT_EQ(lastPrefix(), " DRV [A      ] ");
}

}  // namespace
