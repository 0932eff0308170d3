// format_fuzzer.cpp: format normalisation through the message methods, for any bytes.
// SPDX-License-Identifier: MIT
//
// The format that reaches the facility is a fresh copy that equals a plain
// reference rewrite of the input, every "%I64d" turned into "%lld" and nothing
// else changed, and the caller's text is left as it was.
//
// Input: one byte choosing the message method, then the format (up to its
// first NUL). The recording double is told not to apply the format: these
// bytes are no valid printf format, and applying them would be undefined
// behaviour of the test itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MMDebug.h"
#include "byte_reader.h"
#include "fuzz_check.h"
#include "recording_platform.h"

namespace {

// The reference: a byte loop that looks for the five characters at every
// position, written independently of the library's routine.
std::string referenceRewrite(const std::string& in) {
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    if (i + 5 <= in.size() && in[i] == '%' && in[i + 1] == 'I' && in[i + 2] == '6' &&
        in[i + 3] == '4' && in[i + 4] == 'd') {
      out += "%lld";
      i += 5;
    } else {
      out += in[i];
      i += 1;
    }
  }
  return out;
}

constexpr int kMethods = 8;

// The fuzzer's format, known only at run time, is what each method reads.
void logWith(int method, MMDebug& channel, const char* format) {
  // NOLINTBEGIN(mmlib-format)
  switch (method) {
    case 0:
      channel.mmdebug(1, 0, format);
      break;
    case 1:
      channel.mmdebug(1, 0, 0, format);
      break;
    case 2:
      channel.mmerror(1, 0, format);
      break;
    case 3:
      channel.mmDebug(1, 0, "T", format);
      break;
    case 4:
      channel.mmError(1, 0, "T", format);
      break;
    case 5:
      channel.DebugMM(1, 0, "T", "ID", format);
      break;
    case 6:
      channel.DebugMM(1, 0, "T", 1LL, 7, format);
      break;
    default:
      channel.DebugMM(1, 0, "T", "L", 1LL, format);
      break;
  }
  // NOLINTEND(mmlib-format)
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ByteReader input(data, size);
  const int method = input.byte() % kMethods;
  std::string format(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                     size > 0 ? size - 1 : 0);
  format.resize(std::char_traits<char>::length(format.c_str()));

  static mmlib::testing::Recorder recorder;  // records for the whole run
  recording::reset();
  recording::setDebugLevel(3);
  recording::setFormatMessages(false);
  MMDebug channel;
  fuzzing::ExactText given(format);
  logWith(method, channel, given.get());

  const std::vector<recording::HandleCall> calls = recording::handleCalls();
  FUZZ_CHECK(calls.size() == 1);
  FUZZ_CHECK_TEXT_EQ(calls[0].format, referenceRewrite(format));
  FUZZ_CHECK(calls[0].formatPointer != given.get());
  FUZZ_CHECK_TEXT_EQ(given.get(), format);
  return 0;
}
