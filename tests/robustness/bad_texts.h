// bad_texts.h: the bad texts that every public entry point taking a text is given.
// SPDX-License-Identifier: MIT
//
// Null, and the lengths at and around the library's bounds up to 1 MiB.
#ifndef MMLIB_TESTS_ROBUSTNESS_BAD_TEXTS_H
#define MMLIB_TESTS_ROBUSTNESS_BAD_TEXTS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

struct BadText {
  const char* name;
  bool null;
  std::size_t length;
};

// Test names and failure messages show the case's name, not its bytes.
inline void PrintTo(const BadText& bad, std::ostream* os) { *os << bad.name; }

constexpr std::size_t kMebibyte = std::size_t{1} << 20;

const BadText kBadTexts[] = {
    {"null", true, 0},
    {"empty", false, 0},
    {"one", false, 1},
    {"len511", false, 511},
    {"len512", false, 512},
    {"len4096", false, 4096},
    {"mebibyte", false, kMebibyte},
};

// A text of `length` characters `fill` in a heap block of exactly its size,
// so that ASan reports a read or write one past its NUL. Writable, for the
// entry points that take char*.
class HeapText {
 public:
  HeapText(const BadText& bad, char fill)
      : bytes_(bad.null ? nullptr : new char[bad.length + 1]), length_(bad.length) {
    if (bytes_) {
      std::memset(bytes_.get(), fill, length_);
      bytes_[length_] = '\0';
    }
  }
  char* get() const { return bytes_.get(); }
  // What the text holds (empty for null).
  std::string str() const { return bytes_ ? std::string(bytes_.get(), length_) : std::string(); }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t length_;
};

template <typename Entry>
std::string badTextCaseName(const ::testing::TestParamInfo<std::tuple<Entry, BadText>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

#endif  // MMLIB_TESTS_ROBUSTNESS_BAD_TEXTS_H
