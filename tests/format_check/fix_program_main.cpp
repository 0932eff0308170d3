// fix_program_main.cpp: the corpus's lone run-time formats run, as written and as fixed.
// SPDX-License-Identifier: MIT
//
// fix_test.cmake links it with formats_not_literal.cpp before and after the
// fixes and compares what the two programs print: passing a text through
// "%s" prints it as it stands, so for a text without a '%' nothing changes.
#include <cstdlib>

#include "MMDebug.h"

void loneRunTimeFormats(MMDebug& channel, const char* label, char* buffer);

// The constant that the corpus declares and another unit defines.
extern const char* const kElsewhere = "the text of another unit";

int main() {
  setenv("WENLO_DEBUG_LEVEL", "5", /*overwrite=*/1);
  MMDebug channel;
  channel.initialize2(nullptr, "fix", 0, true);
  char buffer[] = "slot 14 holds A00014L8";
  loneRunTimeFormats(channel, "drive 3 ready", buffer);
  return EXIT_SUCCESS;
}
