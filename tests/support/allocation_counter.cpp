// allocation_counter.cpp: the definitions of what allocation_counter.h declares.
// SPDX-License-Identifier: MIT
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace allocation {
namespace {

// These are per thread, so a worker's allocations are neither counted nor failed by a scope opened
// on the test's thread. Constant initial values matter, since operator new can run before main.
thread_local bool counting = false;
thread_local bool failArrays = false;
thread_local bool failAll = false;
thread_local Counts current;

void* allocate(std::size_t size) {
  if (failAll) throw std::bad_alloc();
  // malloc(0) may return null, which would be taken for lack of memory.
  if (size == 0) size = 1;
  void* p = std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

// One scope at a time on a thread: a second one clears the counts of the first and stops its
// counting when it ends.
Counting::Counting() {
  current = Counts();
  counting = true;
}
Counting::~Counting() { counting = false; }
Counts Counting::counts() const { return current; }

FailingArrayNew::FailingArrayNew() { failArrays = true; }
FailingArrayNew::~FailingArrayNew() { failArrays = false; }

FailingNew::FailingNew() { failAll = true; }
FailingNew::~FailingNew() { failAll = false; }

}  // namespace allocation

using allocation::counting;
using allocation::current;

void* operator new(std::size_t size) {
  // Counted before the attempt, so one that throws is included; operator new[] counts after
  // success.
  if (counting) ++current.news;
  return allocation::allocate(size);
}

void* operator new[](std::size_t size) {
  if (allocation::failArrays) throw std::bad_alloc();
  void* p = allocation::allocate(size);
  if (counting) {
    ++current.news;
    ++current.arrayNews;
    current.lastArrayNew = p;
  }
  return p;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++current.news;
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) {
    ++current.news;
    ++current.arrayNews;
  }
  return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* p) noexcept {
  if (counting && p != nullptr) ++current.scalarDeletes;
  std::free(p);
}

// Forwards to the unsized form, so a sized delete is counted once.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

void operator delete[](void* p) noexcept {
  if (counting && p != nullptr) {
    ++current.arrayDeletes;
    current.lastArrayDelete = p;
  }
  std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept { operator delete[](p); }
