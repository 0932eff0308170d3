// A unit that does not compile: the checker warns of it with clang's error
// (exit status 2 under --parse-errors=error); the build's compiler fails it.
#include "MMDebug.h"

void broken(MMDebug& channel) {
  channel.mmDebug(1, 0, "IO", "no semicolon %d", 1)
}
