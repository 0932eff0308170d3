// cxx17_side.cpp: the C++17 half of the program.
// SPDX-License-Identifier: MIT
//
// It widens columns that the C++98 half then writes, and the other way round,
// through channels made, copied and assigned on either side. Each column shows
// the width the other side left.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cxx98_side.h"

static_assert(__cplusplus == 201703L, "this translation unit must be compiled as C++17");

namespace {

void logNumber(MMDebug& channel, int number) {
  channel.DebugMM(1, 0, "C17", -1LL, number, "number %d", number);
}

void logIdText(MMDebug& channel, const char* idText) {
  channel.DebugMM(1, 0, "C17", idText, "id %s", idText);
}

}  // namespace

int main() {
  if (cxx98Language() != 199711L || cxx98SizeOfChannel() != sizeof(MMDebug)) {
    std::fprintf(stderr, "the C++98 side sees __cplusplus %ld and an MMDebug of %lu bytes\n",
                 cxx98Language(), cxx98SizeOfChannel());
    return EXIT_FAILURE;
  }

  // Made on the C++98 side, widened on the C++17 side, and back.
  MMDebug* made98 = cxx98NewChannel();
  logNumber(*made98, 12345);
  cxx98LogNumber(*made98, 7);
  cxx98LogIdText(*made98, "ABCDEFG");
  logIdText(*made98, "A");

  // Made on the C++17 side, widened on the C++98 side, and back.
  auto made17 = std::make_unique<MMDebug>();
  cxx98LogNumber(*made17, 123);
  logNumber(*made17, 1);
  logIdText(*made17, "ABCD");
  cxx98LogIdText(*made17, "A");

  // A copy made by the C++98 compiler carries the widths to the C++17 side,
  // and one made by the C++17 compiler to the C++98 side.
  MMDebug* copied98 = cxx98CopyOf(*made17);
  logNumber(*copied98, 2);
  MMDebug copied17(*made98);
  cxx98LogIdText(copied17, "B");
  // So does an assignment on either side.
  MMDebug assigned98;
  cxx98Assign(assigned98, *made98);
  logNumber(assigned98, 3);
  MMDebug assigned17;
  assigned17 = *made17;
  cxx98LogIdText(assigned17, "C");

  cxx98Delete(copied98);
  cxx98Delete(made98);
  return EXIT_SUCCESS;
}
