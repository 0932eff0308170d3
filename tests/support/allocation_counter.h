// allocation_counter.h: replaced global operator new/new[]/delete/delete[] for the test programs.
// SPDX-License-Identifier: MIT
//
// They count the calls made by the counting thread while a Counting scope is
// open, and can be told to fail the calling thread's allocations.
#ifndef MMLIB_TESTS_SUPPORT_ALLOCATION_COUNTER_H
#define MMLIB_TESTS_SUPPORT_ALLOCATION_COUNTER_H

#include <cstddef>

namespace allocation {

struct Counts {
  long news = 0;           // operator new, any form
  long arrayNews = 0;      // operator new[]
  long arrayDeletes = 0;   // operator delete[] of a non-null pointer
  long scalarDeletes = 0;  // operator delete of a non-null pointer
  const void* lastArrayNew = nullptr;
  const void* lastArrayDelete = nullptr;
};

// Counts the allocations of the calling thread while it lives.
class Counting {
 public:
  Counting();
  ~Counting();
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
  Counts counts() const;
};

// While it lives, every operator new[] of the calling thread throws
// std::bad_alloc.
class FailingArrayNew {
 public:
  FailingArrayNew();
  ~FailingArrayNew();
  FailingArrayNew(const FailingArrayNew&) = delete;
  FailingArrayNew& operator=(const FailingArrayNew&) = delete;
};

// While it lives, every throwing operator new of the calling thread, scalar
// or array, throws std::bad_alloc.
class FailingNew {
 public:
  FailingNew();
  ~FailingNew();
  FailingNew(const FailingNew&) = delete;
  FailingNew& operator=(const FailingNew&) = delete;
};

}  // namespace allocation

#endif  // MMLIB_TESTS_SUPPORT_ALLOCATION_COUNTER_H
