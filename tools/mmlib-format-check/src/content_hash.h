// content_hash.h: a fast 128-bit hash of bytes, for the result cache's keys and checksums.
// SPDX-License-Identifier: MIT
#ifndef MMLIB_FORMAT_CHECK_CONTENT_HASH_H
#define MMLIB_FORMAT_CHECK_CONTENT_HASH_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mmlib_format_check {

// 128 bits: two files or two commands that differ hash alike by chance
// about once in 2^64 pairs, which no cache of any size meets.
struct Digest {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

inline bool operator==(const Digest& a, const Digest& b) {
  return a.high == b.high && a.low == b.low;
}
inline bool operator!=(const Digest& a, const Digest& b) { return !(a == b); }

// 32 lower-case hex digits, the high half first.
std::string hexOf(const Digest& digest);

// A non-cryptographic hash over a stream of bytes, 16 at a time in two
// 64-bit lanes that feed each other (multiply, rotate, add), with a final
// avalanche of both lanes and the length. It tells content apart; it is no
// defence against a cache written by an adversary, which a cache directory
// of one's own is not.
class ContentHash {
 public:
  // The bytes, appended to what was hashed before: hashing "ab" then "c"
  // is hashing "abc".
  ContentHash& add(std::string_view bytes);
  // A number as 8 bytes, the same on every host.
  ContentHash& addNumber(std::uint64_t number);
  // A text with its length before it, so that ("ab", "c") and ("a", "bc")
  // hash apart.
  ContentHash& addText(std::string_view text);

  Digest finish() const;

 private:
  void block(const unsigned char* bytes);

  std::uint64_t a_ = 0x9e3779b97f4a7c15ULL;
  std::uint64_t b_ = 0xc2b2ae3d27d4eb4fULL;
  std::uint64_t length_ = 0;
  unsigned char pending_[16] = {};
  std::size_t pendingSize_ = 0;
};

// The digest of `bytes` alone.
Digest hashOf(std::string_view bytes);

}  // namespace mmlib_format_check

#endif  // MMLIB_FORMAT_CHECK_CONTENT_HASH_H
