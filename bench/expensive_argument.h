// expensive_argument.h: an argument that costs something to build.
// SPDX-License-Identifier: MIT
//
// It is a 40-character description of a drive in a std::string, longer than any
// small-string buffer, so that building it allocates. The gate's benchmarks and
// the peers' pass it to suppressed messages.
#ifndef MMLIB_BENCH_EXPENSIVE_ARGUMENT_H
#define MMLIB_BENCH_EXPENSIVE_ARGUMENT_H

#include <string>

namespace bench {

constexpr const char kDescriptionFormat[] = "drive %s";

// "HU99881207 in TL-2000, drive 112, slot 4" for kSerial: 40 characters.
inline std::string driveDescription(const char* serial) {
  return std::string(serial) + " in TL-2000, drive 112, slot 4";
}

}  // namespace bench

#endif  // MMLIB_BENCH_EXPENSIVE_ARGUMENT_H
