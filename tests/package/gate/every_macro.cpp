// every_macro.cpp: every macro of MMLibLog.h in the places a program puts them.
// SPDX-License-Identifier: MIT
//
// Statements, unbraced if and else, a template, an inline function, a lambda,
// nested loops. The compile test builds it with strict warnings as C++11 to
// C++20.
#include <string>

#include "MMLibLog.h"

namespace {

std::string slotTable() { return "slot 1: A00014L8"; }

template <typename Channel>
void logFromATemplate(Channel& debug, int level) {
  MMLIB_LOG_EVERY_N(10, debug, mmdebug, level, 0, "every tenth %d", level);
}

}  // namespace

inline void logFromAnInlineFunction(MMDebug& debug, long long bytes) {
  MMLIB_LOG_FIRST_N(3, debug, mmdebug, 2, 0, "copied %lld bytes", bytes);
}

void logEveryWay(MMDebug& debug, int level, bool full, const char* serial) {
  MMLIB_LOG(debug, mmdebug, level, 0, "copied %lld bytes", 5LL);
  MMLIB_LOG(debug, mmdebug, level, 0, 0, "drive %d", 12);
  MMLIB_LOG(debug, mmerror, level, 0, "robot failed");
  MMLIB_LOG(debug, mmDebug, level, 0, "LIB", "slots %s", slotTable().c_str());
  MMLIB_LOG(debug, mmError, level, 0, "LIB", "failed: %d", 5);
  MMLIB_LOG(debug, DebugMM, level, 0, "DRV", serial, "drive %d ready", 1);
  MMLIB_LOG(debug, DebugMM, level, 0, "DRV", 1002LL, 112, "serial %s", serial);
  MMLIB_LOG(debug, DebugMM, level, 0, "SLT", "SLOT", 1001LL, "slot %d holds %s", 14, serial);
  if (full)
    MMLIB_LOG(debug, mmdebug, 3, 0, "full");
  else
    MMLIB_LOG_EVERY_SEC(1.5, debug, mmdebug, 3, 0, "not full");
  if (MMLIB_LOG_ON(debug, 4)) {
    const std::string table = slotTable();
    debug.mmdebug(4, 0, "%s", table.c_str());
  }
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) MMLIB_LOG_EVERY_N(2, debug, mmdebug, level, 0, "%d %d", i, j);
  }
  const auto inLambda = [&debug](int lambdaLevel) {
    MMLIB_LOG_EVERY_SEC(0, debug, mmdebug, lambdaLevel, 0, "from a lambda");
  };
  inLambda(level);
  logFromATemplate(debug, level);
  logFromAnInlineFunction(debug, 7);
}
