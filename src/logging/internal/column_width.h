// column_width.h: the self-widening column widths of the debug channel.
// SPDX-License-Identifier: MIT
//
// Plain 32-bit fields in the public header, so that MMDebug is the same class
// in every language mode, read and widened here with the compiler's atomic
// builtins, which work on a plain field. Every access of the library to a
// width goes through these two routines. Private to libMMLib, like the format
// routines.
#ifndef MMLIB_SRC_LOGGING_INTERNAL_COLUMN_WIDTH_H
#define MMLIB_SRC_LOGGING_INTERNAL_COLUMN_WIDTH_H

#include <climits>
#include <cstddef>
#include <cstdint>

// Runs between the read of a width and the exchange that widens it. Empty in
// the library; a test that includes this file defines it to change the
// width there, as a thread logging at the same moment would, so that the
// retry of the exchange is taken without depending on how threads meet.
#ifndef MMLIB_BETWEEN_WIDTH_READ_AND_EXCHANGE
#define MMLIB_BETWEEN_WIDTH_READ_AND_EXCHANGE(width)
#endif

namespace mmlib {
namespace logging_internal {

using ColumnWidth = unsigned int;

// One property per assertion: clang-tidy reads a conjunction of two true
// constants as a redundant expression.
static_assert(sizeof(ColumnWidth) == sizeof(std::uint32_t), "a column width is 32 bits");
static_assert(alignof(ColumnWidth) == alignof(std::uint32_t),
              "a column width is aligned as a 32-bit field");
// A width is naturally aligned inside MMDebug, which is what the builtins'
// null pointer argument takes for granted.
static_assert(__atomic_always_lock_free(sizeof(ColumnWidth), nullptr),
              "widening a column must never take a lock");

inline ColumnWidth loadColumnWidth(const ColumnWidth& width) {
  return __atomic_load_n(&width, __ATOMIC_RELAXED);
}

// Widens a column to `length` when that is greater than its current width: a
// lock-free fetch-max. Reads first and writes only when needed, so once the
// widths have settled logging writes nothing shared. A column text too long
// for an int count (the limit of the printf family that the rule was defined
// by) changes nothing.
inline void widenColumn(ColumnWidth& width, std::size_t length) {
  if (length > static_cast<std::size_t>(INT_MAX - 3)) return;
  const auto wanted = static_cast<ColumnWidth>(length);
  ColumnWidth current = __atomic_load_n(&width, __ATOMIC_RELAXED);
  MMLIB_BETWEEN_WIDTH_READ_AND_EXCHANGE(width);
  // A failed exchange leaves the width it found in `current`.
  while (wanted > current && !__atomic_compare_exchange_n(&width, &current, wanted, /*weak=*/true,
                                                          __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
  }
}

}  // namespace logging_internal
}  // namespace mmlib

#endif  // MMLIB_SRC_LOGGING_INTERNAL_COLUMN_WIDTH_H
