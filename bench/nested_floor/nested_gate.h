// nested_gate.h: the suppressed path's floor once the channel's own call is counted.
// SPDX-License-Identifier: MIT
//
// The floor is an exported function of a shared library, called through the
// program's PLT, that calls getDebugLevel() in libWenloLib and compares. A
// message method is such a function (it cannot be inlined into the program: it
// is exported and its signature is fixed), so no message method can cost less.
#ifndef MMLIB_BENCH_NESTED_GATE_H
#define MMLIB_BENCH_NESTED_GATE_H

#include "EvDebug.h"

__attribute__((visibility("default"))) bool nestedGate(EvDebug& channel, int level);

#endif  // MMLIB_BENCH_NESTED_GATE_H
