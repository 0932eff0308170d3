// A unit that does not compile: the checker prints clang's error and exits
// with 2.
#include "MMDebug.h"

void broken(MMDebug& channel) {
  channel.mmDebug(1, 0, "IO", "no semicolon %d", 1)
}
