// byte_reader.h: decodes a fuzz input into the values that drive one call after another.
// SPDX-License-Identifier: MIT
//
// Reading past the end yields zeros and empty texts, so every input, however
// short, decodes to something; done() tells when the bytes are used up.
#ifndef MMLIB_FUZZ_BYTE_READER_H
#define MMLIB_FUZZ_BYTE_READER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace fuzzing {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool done() const { return used_ >= size_; }

  std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }

  // An integer from the next sizeof(T) bytes, little-endian.
  template <typename T>
  T integer() {
    static_assert(std::is_integral<T>::value, "integers only");
    using Unsigned = typename std::make_unsigned<T>::type;
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      value = static_cast<Unsigned>(
          value | static_cast<Unsigned>(static_cast<Unsigned>(byte()) << (8 * i)));
    }
    T result;
    std::memcpy(&result, &value, sizeof result);
    return result;
  }

  // A C text. One mode byte says what follows: bit 0 a run of one character
  // repeated (a 16-bit count and the character), so that a few bytes can
  // make a text long enough to reach every bound; bit 1 literal bytes (a
  // 16-bit length, then that many bytes, fewer at the end of the input).
  // The text ends at its first NUL, as the library will read it.
  std::string text() {
    const std::uint8_t mode = byte();
    std::string out;
    if (mode & 1) {
      const std::uint16_t count = integer<std::uint16_t>();
      const char fill = static_cast<char>(byte());
      out.append(count, fill);
    }
    if (mode & 2) {
      const std::size_t wanted = integer<std::uint16_t>();
      const std::size_t length = wanted < size_ - used_ ? wanted : size_ - used_;
      out.append(reinterpret_cast<const char*>(data_ + used_), length);
      used_ += length;
    }
    return out.substr(0, std::strlen(out.c_str()));
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

// A text in a heap block of exactly its length plus the NUL, so that ASan
// catches a read past its end. Writable, for the setters that take char*.
class ExactText {
 public:
  explicit ExactText(const std::string& text) : bytes_(text.size() + 1, '\0') {
    text.copy(bytes_.data(), text.size());
  }
  char* get() { return bytes_.data(); }

 private:
  std::vector<char> bytes_;
};

}  // namespace fuzzing

#endif  // MMLIB_FUZZ_BYTE_READER_H
