// gate_format_fuzzer.cpp: formats that are not literals through the gate, with any arguments.
// SPDX-License-Identifier: MIT
//
// The gate's run-time check reads each format against the types of the
// arguments that follow it. The recording double applies every format it is
// handed to its arguments, so a format let through that does not suit them
// reads a wrong argument, which ASan and UBSan report. What reaches the
// facility is one of two things: the direct call's own message (the same
// call made directly hands on the same), or "%s" and the replacement text,
// which quotes the format.
//
// The method is DebugMM with a label, the one with most parameters before
// the format; the unit tests take every method through the check.
//
// Input: one byte choosing the number of arguments (0 to 3), three bytes
// choosing their types (an int, a long long, a double, a long double, a
// text, a wide text, a scoped enumeration; the third an int, a long long or
// a text), eight bytes of their value, then the format (up to its first
// NUL). Runs of digits are cut to three in the format: a width of a billion
// is valid, and costs the double a gigabyte, whether the check reads it or
// not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MMLibLog.h"
#include "byte_reader.h"
#include "fuzz_check.h"
#include "recording_platform.h"

namespace {

enum class Drive { kUp, kDown };

const char kText[] = "HU1234";
const wchar_t kWideText[] = L"wide";

struct Arguments {
  std::size_t count;
  std::uint8_t kinds[3];
  std::uint64_t value;
};

// The call through the gate, then the same call made directly when the
// gate handed on the direct call's message.
// Records for the whole run.
mmlib::testing::Recorder& recorder() {
  static mmlib::testing::Recorder kit;
  return kit;
}

// Whether `text` ends with `end`.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// After the gated call: true when it handed on the direct call's message;
// otherwise checks the replacement, bounded and quoting the format whole or
// cut.
bool handedOnTheDirectCall(const std::string& format) {
  const std::vector<mmlib::testing::Message> logged = recorder().messages();
  FUZZ_CHECK(logged.size() == 1);
  const std::string& text = logged[0].text;
  if (logged[0].format != "%s" || text.rfind("format error: ", 0) != 0) return true;
  FUZZ_CHECK(text.size() < 512);
  FUZZ_CHECK(endsWith(text, "; format \"" + format + "\"") ||
             (text.size() > 400 && endsWith(text, "...\"")));
  return false;
}

// After the direct call: the two messages are the same.
void checkSameAsTheDirectCall() {
  const std::vector<mmlib::testing::Message> logged = recorder().messages();
  FUZZ_CHECK(logged.size() == 2);
  FUZZ_CHECK(logged[0] == logged[1]);
}

// The call through the gate, then the same call made directly when the
// gate handed on the direct call's message.
template <class... A>
void logWith(MMDebug& channel, const std::string& format, const A&... a) {
  recorder().clear();
  const char* const f = format.c_str();
  MMLIB_LOG(channel, DebugMM, 1, 0, "T", "L", 7LL, f, a...);  // NOLINT(mmlib-format)
  if (!handedOnTheDirectCall(format)) return;
  channel.DebugMM(1, 0, "T", "L", 7LL, f, a...);  // NOLINT(mmlib-format)
  checkSameAsTheDirectCall();
}

template <int Left>
struct Depth {};

template <class... A>
void withArguments(Depth<0>, const Arguments&, std::size_t, MMDebug& channel,
                   const std::string& format, const A&... a) {
  logWith(channel, format, a...);
}

// One more argument of the kind its byte chooses, until `count` are there.
template <int Left, class... A>
void withArguments(Depth<Left>, const Arguments& in, std::size_t next, MMDebug& channel,
                   const std::string& format, const A&... a) {
  if (next == in.count) return logWith(channel, format, a...);
  const Depth<Left - 1> deeper;
  // Small integers: a '*' width of a billion would cost the double a gigabyte.
  const int small = static_cast<int>(in.value % 512);
  switch (in.kinds[next] % 7) {
    case 0:
      return withArguments(deeper, in, next + 1, channel, format, a..., small);
    case 1:
      return withArguments(deeper, in, next + 1, channel, format, a...,
                           static_cast<long long>(in.value));
    case 2:
      return withArguments(deeper, in, next + 1, channel, format, a...,
                           static_cast<double>(in.value));
    case 3:
      return withArguments(deeper, in, next + 1, channel, format, a...,
                           static_cast<long double>(small));
    case 4:
      return withArguments(deeper, in, next + 1, channel, format, a..., kText);
    case 5:
      return withArguments(deeper, in, next + 1, channel, format, a..., kWideText);
    // (No void*: "%p" takes a char pointer too.)
    default:
      return withArguments(deeper, in, next + 1, channel, format, a..., Drive::kDown);
  }
}

// The third argument, of the kinds that numbered and '*' conversions take
// most (an int, a long long, a text): fewer instantiations, which keeps the
// target quick to build.
template <class... A>
void withArguments(Depth<1>, const Arguments& in, std::size_t next, MMDebug& channel,
                   const std::string& format, const A&... a) {
  if (next == in.count) return logWith(channel, format, a...);
  const Depth<0> deeper;
  switch (in.kinds[next] % 3) {
    case 0:
      return withArguments(deeper, in, next + 1, channel, format, a...,
                           static_cast<int>(in.value % 512));
    case 1:
      return withArguments(deeper, in, next + 1, channel, format, a...,
                           static_cast<long long>(in.value));
    default:
      return withArguments(deeper, in, next + 1, channel, format, a..., kText);
  }
}

// The format with every run of digits cut to three.
std::string withShortNumbers(const std::string& in) {
  std::string out;
  std::size_t digits = 0;
  for (const char c : in) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits <= 3) out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ByteReader input(data, size);
  Arguments in{};
  in.count = input.byte() % 4;
  for (std::uint8_t& kind : in.kinds) kind = input.byte();
  in.value = input.integer<std::uint64_t>();
  std::string format;
  while (!input.done()) {
    const char c = static_cast<char>(input.byte());
    if (c == '\0') break;
    format += c;
  }
  format = withShortNumbers(format);

  recorder();
  recording::reset();
  recording::setDebugLevel(3);
  MMDebug channel;
  withArguments(Depth<3>{}, in, 0, channel, format);
  return 0;
}
