// C++20 of the standard library that g++ 12 compiles and clang 14 cannot
// parse with its headers (a view filtered by a lambda, std::source_location):
// a checker built on clang 16 reads it all and finds the wrong call in the
// loop; one built on clang 14 warns of the unit and checks what it can read.
// SPDX-License-Identifier: MIT
#include <ranges>
#include <source_location>
#include <vector>

#include "MMDebug.h"

void onlineDrives(MMDebug& channel, const std::vector<int>& drives,
                  std::source_location here = std::source_location::current()) {
  for (int drive : drives | std::views::filter([](int number) { return number > 0; }))
    channel.mmdebug(2, 0, "drive %d online (%s)", drive, here.line());
}
