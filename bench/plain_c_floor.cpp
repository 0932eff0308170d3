// plain_c_floor.cpp: the definitions of what plain_c_floor.h declares.
// SPDX-License-Identifier: MIT
#include "plain_c_floor.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

// Each floor function compares getDebugLevel() with the message's level and returns before any
// formatting when that level is too high. Otherwise it builds a prefix on the stack and gives it,
// with the open va_list, to handOff, which rewrites the format and calls the facility. The number
// and id text functions also widen the caller's width, so later calls sharing that int line up.
constexpr long long kNoTrackingId = -123456;
constexpr int kLabelWidth = 20;

long long trackingIdOrNone(long long trackingId) {
  return trackingId >= 0 ? trackingId : kNoTrackingId;
}

void handOff(EvDebug& facility, int level, long long trackingId,
             const char* prefix, const char* format, va_list args) {
  // The facility gets this copy, which lives just until the call returns; ending the va_list stays
  // with the caller.
  char* fixed = copyWithRewrite(format);
  facility.handleMsgEventDebug_NEW(level, nullptr, 0, trackingId, prefix, fixed,
                                   args);
  delete[] fixed;
}

}  // namespace

char* copyWithRewrite(const char* format) {
  const std::size_t length = std::strlen(format);
  // Each rewrite puts four characters in place of five, so the source length plus the terminator
  // is enough: "%I64d bytes" allocates 12 and fills 11. The caller must release the result with
  // delete[].
  char* const out = new char[length + 1];
  char* o = out;
  const char* in = format;
  for (const char* hit; (hit = std::strstr(in, "%I64d")) != nullptr; in = hit + 5) {
    std::memcpy(o, in, static_cast<std::size_t>(hit - in));
    o += hit - in;
    std::memcpy(o, "%lld", 4);
    o += 4;
  }
  // The extra byte brings the terminator along with the tail.
  std::memcpy(o, in, length - static_cast<std::size_t>(in - format) + 1);
  return out;
}

void floorTagged(EvDebug& facility, int level, long long trackingId,
                 const char* tag, const char* format, ...) {
  if (facility.getDebugLevel() < level) return;
  char prefix[512];
  std::snprintf(prefix, 511, "[%s]", tag);
  prefix[511] = '\0';
  va_list args;
  va_start(args, format);
  handOff(facility, level, trackingId, prefix, format, args);
  va_end(args);
}

void floorNumberColumn(EvDebug& facility, int level, long long trackingId,
                       const char* tag, int number, int& width,
                       const char* format, ...) {
  if (facility.getDebugLevel() < level) return;
  char prefix[512];
  const int tagSegment = std::snprintf(prefix, sizeof prefix, " %s ", tag);
  const int columnSegment =
      number == -1
          ? std::snprintf(prefix + tagSegment, sizeof prefix - tagSegment,
                          "[%-*s] ", width, "")
          : std::snprintf(prefix + tagSegment, sizeof prefix - tagSegment,
                          "[%-*d] ", width, number);
  // The brackets and trailing space take 3 characters. With width 2, number 112 gives "[112] ", 6
  // characters, so width becomes 3 and a later 7 is padded to match.
  if (columnSegment - 3 > width) width = columnSegment - 3;
  va_list args;
  va_start(args, format);
  handOff(facility, level, trackingIdOrNone(trackingId), prefix, format, args);
  va_end(args);
}

void floorIdTextColumn(EvDebug& facility, int level, const char* tag,
                       const char* idText, int& width, const char* format, ...) {
  if (facility.getDebugLevel() < level) return;
  // Text with no leading number parses as 0 and is still shown; a parsed -1 leaves the column
  // blank. idText must not be null.
  const char* column = std::atol(idText) == -1 ? "" : idText;
  char prefix[512];
  const int tagSegment = std::snprintf(prefix, sizeof prefix, " %s ", tag);
  const int columnSegment = std::snprintf(
      prefix + tagSegment, sizeof prefix - tagSegment, "[%-*s] ", width, column);
  if (columnSegment - 3 > width) width = columnSegment - 3;
  va_list args;
  va_start(args, format);
  handOff(facility, level, kNoTrackingId, prefix, format, args);
  va_end(args);
}

void floorLabelColumn(EvDebug& facility, int level, long long trackingId,
                      const char* tag, const char* label, const char* format,
                      ...) {
  if (facility.getDebugLevel() < level) return;
  char prefix[512];
  std::snprintf(prefix, sizeof prefix, " %s [%-*s] ", tag, kLabelWidth,
                label != nullptr ? label : "N/A ");
  va_list args;
  va_start(args, format);
  handOff(facility, level, trackingIdOrNone(trackingId), prefix, format, args);
  va_end(args);
}

}  // namespace bench
