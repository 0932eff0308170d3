// plain_c_floor.h: the least an emitted message can cost, written as plain C.
// SPDX-License-Identifier: MIT
//
// It is what the channel must do for it: the gate (one getDebugLevel() call and
// a compare), the message's prefix with snprintf, one new[] copy of the format
// with "%I64d" rewritten, the facility call, delete[]; no exception guard and
// no shared column state (a width is a plain int).
#ifndef MMLIB_BENCH_PLAIN_C_FLOOR_H
#define MMLIB_BENCH_PLAIN_C_FLOOR_H

#include "EvDebug.h"

namespace bench {

// A new[] copy of `format` with each "%I64d" rewritten to "%lld", found with
// strstr and copied with memcpy.
char* copyWithRewrite(const char* format);

// mmDebug and mmError: the prefix "[tag]" in 511 characters.
void floorTagged(EvDebug& facility, int level, long long trackingId,
                 const char* tag, const char* format, ...);

// The DebugMM methods: the prefix " tag [column] ", the column filled to
// `width`, which the number and id text widen.
void floorNumberColumn(EvDebug& facility, int level, long long trackingId,
                       const char* tag, int number, int& width,
                       const char* format, ...);
void floorIdTextColumn(EvDebug& facility, int level, const char* tag,
                       const char* idText, int& width, const char* format, ...);
void floorLabelColumn(EvDebug& facility, int level, long long trackingId,
                      const char* tag, const char* label, const char* format,
                      ...);

}  // namespace bench

#endif  // MMLIB_BENCH_PLAIN_C_FLOOR_H
