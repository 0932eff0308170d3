// column_width_retry_test.cpp: the widening of a column when another thread changes the width.
// SPDX-License-Identifier: MIT
//
// The other thread changes it between this one's read and its exchange: the
// exchange fails and is retried with the width found, which either still needs
// widening or is already wide enough. The other thread is played by the hook
// that column_width.h leaves for tests, so each path is taken on every run, not
// only when threads happen to meet.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <ostream>
#include <string>

namespace {

// The width the other thread stores once, between the next read and
// exchange; 0: none.
unsigned int contenderWidth = 0;
int exchangesContended = 0;

void contend(unsigned int& width) {
  if (contenderWidth == 0) return;
  __atomic_store_n(&width, contenderWidth, __ATOMIC_RELAXED);
  contenderWidth = 0;
  ++exchangesContended;
}

}  // namespace

#define MMLIB_BETWEEN_WIDTH_READ_AND_EXCHANGE(width) contend(width)
#include "logging/internal/column_width.h"

namespace {

using mmlib::logging_internal::ColumnWidth;
using mmlib::logging_internal::loadColumnWidth;
using mmlib::logging_internal::widenColumn;

struct RetryCase {
  const char* name;
  unsigned int width;      // before the call
  std::size_t length;      // the column text's length asked for
  unsigned int contender;  // what the other thread stores; 0: nothing
  unsigned int widthAfter;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

const RetryCase kRetryCases[] = {
    {"Uncontended", 2, 5, 0, 5},
    {"AlreadyWideEnough", 7, 5, 0, 7},
    {"ContenderNarrowerRetriesAndWidens", 2, 5, 3, 5},
    {"ContenderAsWideKeepsIts", 2, 5, 5, 5},
    {"ContenderWiderKeepsIts", 2, 5, 9, 9},
    {"TooLongForAnIntCountChangesNothing", 2, static_cast<std::size_t>(INT_MAX - 2), 0, 2},
    {"LongestCounted", 2, static_cast<std::size_t>(INT_MAX - 3), 0,
     static_cast<unsigned int>(INT_MAX - 3)},
};

class ColumnWidthRetryTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(ColumnWidthRetryTest, EndsWithTheWiderOfTheTwoThreadsWidths) {
  const RetryCase& c = GetParam();
  ColumnWidth width = c.width;
  contenderWidth = c.contender;
  exchangesContended = 0;
  widenColumn(width, c.length);
  EXPECT_EQ(loadColumnWidth(width), c.widthAfter);
  // The other thread came in whenever it was asked to.
  EXPECT_EQ(exchangesContended, c.contender != 0 ? 1 : 0);
  contenderWidth = 0;
}

INSTANTIATE_TEST_SUITE_P(EachMeeting, ColumnWidthRetryTest, ::testing::ValuesIn(kRetryCases),
                         [](const ::testing::TestParamInfo<RetryCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
