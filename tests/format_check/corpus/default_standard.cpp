// Compiled with no -std option, in its compiler's own default mode (g++ 12:
// gnu++17, clang 14: gnu++14), which the checker must parse it in too.
#include "MMDebug.h"

static_assert(__cplusplus == MMLIB_EXPECTED_CPLUSPLUS, "not parsed in the compiler's default mode");

void logsInTheDefaultMode(MMDebug& log) {
  log.mmdebug(1, 0, "slot %s", 7);
}
