// content_hash.cpp: the definitions of what content_hash.h declares.
// SPDX-License-Identifier: MIT
#include "content_hash.h"

#include <algorithm>
#include <cstring>

namespace mmlib_format_check {
namespace {

// Input of any length is cut into 16-byte blocks, each folded into the lanes a_ and b_, and the
// digest is drawn from that state. addNumber and addText both end in add, which alone does the
// cutting, so how bytes are split among calls leaves the digest unchanged. The compiler facts
// cache names its entries by these digests, so changing a constant or a step here leaves the
// entries already kept unfound.
constexpr std::uint64_t kMultiplyA = 0x87c37b91114253d5ULL;
constexpr std::uint64_t kMultiplyB = 0x4cf5ad432745937fULL;

constexpr std::uint64_t rotateLeft(std::uint64_t value, int bits) {
  // `bits` must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
  return (value << bits) | (value >> (64 - bits));
}

// Eight bytes as a number, least significant first whatever the host's
// order, so that a cache shared by two hosts agrees on its keys.
std::uint64_t load(const unsigned char* bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Every input bit moves about half of the output bits.
constexpr std::uint64_t avalanche(std::uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ULL;
  value ^= value >> 33;
  return value;
}

}  // namespace

std::string hexOf(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    // Digit i counts from the least significant end: a low half of 0x2a puts 'a' at index 31 and
    // '2' at 30.
    text[static_cast<std::size_t>(15 - i)] = kDigits[(digest.high >> (4 * i)) & 0xf];
    text[static_cast<std::size_t>(31 - i)] = kDigits[(digest.low >> (4 * i)) & 0xf];
  }
  return text;
}

void ContentHash::block(const unsigned char* bytes) {
  std::uint64_t first = load(bytes) * kMultiplyA;
  first = rotateLeft(first, 31) * kMultiplyB;
  a_ ^= first;
  // b_ still holds its old value here, while its own update below takes the new a_; swapping the
  // two halves changes every digest.
  a_ = (rotateLeft(a_, 27) + b_) * 5 + 0x52dce729;
  std::uint64_t second = load(bytes + 8) * kMultiplyB;
  second = rotateLeft(second, 33) * kMultiplyA;
  b_ ^= second;
  b_ = (rotateLeft(b_, 31) + a_) * 5 + 0x38495ab5;
}

ContentHash& ContentHash::add(std::string_view bytes) {
  const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  length_ += left;
  // A block begun earlier is filled first: with 10 bytes pending and 20 arriving, 6 complete it
  // and the other 14 become pending.
  if (pendingSize_ > 0) {
    const std::size_t taken = std::min(left, sizeof pending_ - pendingSize_);
    std::memcpy(pending_ + pendingSize_, next, taken);
    pendingSize_ += taken;
    next += taken;
    left -= taken;
    // The input ran out before the block filled; going on would set pendingSize_ to 0 and lose the
    // bytes held.
    if (pendingSize_ < sizeof pending_) return *this;
    block(pending_);
    pendingSize_ = 0;
  }
  for (; left >= sizeof pending_; next += sizeof pending_, left -= sizeof pending_) block(next);
  if (left > 0) std::memcpy(pending_, next, left);
  pendingSize_ = left;
  return *this;
}

ContentHash& ContentHash::addNumber(std::uint64_t number) {
  unsigned char bytes[8];
  for (unsigned char& byte : bytes) {
    byte = static_cast<unsigned char>(number & 0xff);
    number >>= 8;
  }
  return add(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

ContentHash& ContentHash::addText(std::string_view text) {
  addNumber(text.size());
  return add(text);
}

Digest ContentHash::finish() const {
  // Padding and mixing work on a copy, so more can be added after a digest is taken.
  ContentHash last = *this;
  // The tail, zero-padded to a block; the length below tells "a" from "a\0".
  if (last.pendingSize_ > 0) {
    std::memset(last.pending_ + last.pendingSize_, 0, sizeof last.pending_ - last.pendingSize_);
    last.block(last.pending_);
  }
  std::uint64_t a = last.a_ ^ length_;
  std::uint64_t b = last.b_ ^ rotateLeft(length_, 32);
  a += b;
  b += a;
  a = avalanche(a);
  b = avalanche(b);
  a += b;
  b += a;
  return Digest{a, b};
}

Digest hashOf(std::string_view bytes) { return ContentHash().add(bytes).finish(); }

}  // namespace mmlib_format_check
