// statement_cases.cpp: uses of the gate's macros that must compile, and each that must not.
// SPDX-License-Identifier: MIT
//
// The compile test builds it once per case.
#include "MMLibLog.h"

void logTheWrongWay(MMDebug& debug, int level) {
#if WRONG_USE == 1
  // A missing semicolon: the next statement would otherwise join it.
  MMLIB_LOG(debug, mmdebug, level, 0, "no semicolon")
  debug.mmdebug(level, 0, "the next statement");
#elif WRONG_USE == 2
  // Not an expression.
  const bool logged = (MMLIB_LOG(debug, mmdebug, level, 0, "as a value"), true);
  static_cast<void>(logged);
#elif WRONG_USE == 3
  MMLIB_LOG_EVERY_N(2, debug, mmdebug, level, 0, "no semicolon")
  debug.mmdebug(level, 0, "the next statement");
#else
  static_cast<void>(debug);
  static_cast<void>(level);
#endif
}
