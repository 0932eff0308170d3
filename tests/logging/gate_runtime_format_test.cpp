// gate_runtime_format_test.cpp: the gate's run-time check of formats that are not literals.
// SPDX-License-Identifier: MIT
//
// Each format reaches the gate as a `const char*`, as one from a table or a
// drive's label does, and the messages are read back through the test kit:
// a format that suits its arguments hands on exactly what the direct call
// does; one that the compile-time check would stop on hands on, through the
// same method and at the same level, tag and column, "%s" and a text that
// names the problem and quotes the format. None of the mismatched arguments
// is read: under ASan and UBSan a misread pointer would fail the test.
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "MMLibLog.h"
#include "channel_test.h"

// Every call here hands the gate a format that is not a literal, many of
// them wrong on purpose: no finding of mmlib-format-check is wanted on them.
// NOLINTBEGIN(mmlib-format)
namespace {

enum class Drive { kUp, kDown };

struct Latch {
  int state;
};

int written = 0;
const wchar_t kWide[] = L"wide";

// A handler passed by its name: the gate takes it as the pointer it decays to.
void onDriveSignal(int) {}

struct RuntimeFormatCase {
  const char* name;
  const char* format;
  // The problem in the dialect's words; null when the format suits.
  const char* problem;
  void (*gated)(MMDebug&, const char* format);
  void (*direct)(MMDebug&, const char* format);
};

// A row: the gated call and the same call made directly, with the
// arguments after the format `f`. The direct call runs only for a format
// that suits.
#define MMLIB_TEST_ROW(name, format, problem, ...)                                          \
  RuntimeFormatCase {                                                                       \
    name, format, problem,                                                                  \
        [](MMDebug& d, const char* f) { MMLIB_LOG(d, mmDebug, 2, 0, "DRV", __VA_ARGS__); }, \
        [](MMDebug& d, const char* f) { d.mmDebug(2, 0, "DRV", __VA_ARGS__); }              \
  }
// A row without arguments.
#define MMLIB_TEST_BARE_ROW(name, format, problem)                                \
  RuntimeFormatCase {                                                             \
    name, format, problem,                                                        \
        [](MMDebug& d, const char* f) { MMLIB_LOG(d, mmDebug, 2, 0, "DRV", f); }, \
        [](MMDebug& d, const char* f) { d.mmDebug(2, 0, "DRV", f); }              \
  }

const RuntimeFormatCase kCases[] = {
    // Each error of the dialect's lists.
    MMLIB_TEST_ROW("text_given_an_int", "drive %s ready",
                   "argument 1 of '%s': 'int' is not a pointer to char (const char*)", f, 12),
    MMLIB_TEST_ROW("long_long_given_an_int", "copied %lld bytes",
                   "argument 1 of '%lld': 'int' is not a 64-bit integer (long long, int64_t, "
                   "size_t)",
                   f, 5),
    MMLIB_TEST_ROW("int_given_a_long_long", "copied %d bytes",
                   "argument 1 of '%d': 'long long' is not a 32-bit integer (int, unsigned int)", f,
                   5368709120LL),
    MMLIB_TEST_ROW("int_given_a_double", "slot %d",
                   "argument 1 of '%d': 'double' is not a 32-bit "
                   "integer (int, unsigned int)",
                   f, 1.5),
    MMLIB_TEST_ROW("int_given_a_scoped_enum", "drive %d",
                   "argument 1 of '%d': 'a scoped enumeration' is not a 32-bit integer (int, "
                   "unsigned int)",
                   f, Drive::kDown),
    MMLIB_TEST_ROW("int_given_a_class", "state %d",
                   "argument 1 of '%d': 'a class' is a class object, which cannot pass through "
                   "\"...\"; it takes a 32-bit integer (int, unsigned int): pass a number, a "
                   "pointer or a C text",
                   f, Latch{1}),
    MMLIB_TEST_ROW("object_pointer_given_a_function", "handler %p",
                   "argument 1 of '%p': 'a function or member pointer' is not an object pointer "
                   "(void*)",
                   f, onDriveSignal),
    MMLIB_TEST_ROW("missing_argument", "drive %d in slot %d",
                   "argument 2 of '%d': missing; it takes a 32-bit integer (int, unsigned int)", f,
                   3),
    MMLIB_TEST_BARE_ROW("injected_label", "HU%s%s%n",
                        "argument 1 of '%s': missing; it takes a pointer to char (const char*)"),
    MMLIB_TEST_ROW("writes_memory", "%d bytes%n",
                   "'%n': %n writes to the program's memory; a "
                   "debug message must not",
                   f, 4, &written),
    MMLIB_TEST_BARE_ROW("unknown_conversion", "drive %k ready",
                        "'%k': a conversion the C library does not know"),
    MMLIB_TEST_ROW("windows_i64_unsigned", "copied %I64u bytes",
                   "'%I64u': a Windows 'I' length, which the channel does not rewrite (only "
                   "\"%I64d\"): the C library reads 'I' as its locale-digits flag and a number "
                   "after it as the field width; write '%llu'",
                   f, 5368709120ULL),
    MMLIB_TEST_ROW("windows_i32", "drive %I32d",
                   "'%I32d': a Windows 'I' length, which the channel does not rewrite (only "
                   "\"%I64d\"): the C library reads 'I' as its locale-digits flag and a number "
                   "after it as the field width; write '%d'",
                   f, 3),
    MMLIB_TEST_ROW("numbered_and_not", "%1$d then %d",
                   "'%d': a format that numbers its arguments (\"%1$d\") must number every "
                   "conversion and every '*' from 1 without a gap, since the C library's reading "
                   "of any other is undefined",
                   f, 1, 2),
    MMLIB_TEST_ROW("numbered_with_a_gap", "slot %2$d",
                   "argument 1 is never numbered: a format "
                   "that numbers its arguments (\"%1$d\") must number every conversion and every "
                   "'*' from 1 without a gap, since the C library's reading of any other is "
                   "undefined",
                   f, 1, 2),
    MMLIB_TEST_ROW("length_does_not_apply", "drive %Ld",
                   "'%Ld': a length modifier that this "
                   "conversion does not take; write '%lld'",
                   f, 5LL),
    MMLIB_TEST_BARE_ROW("percent_with_options", "100%5% done",
                        "'%5%': a '%' conversion with flags, a width, a precision or a length; "
                        "perhaps '%%'"),
    MMLIB_TEST_BARE_ROW("ends_inside_a_conversion", "load at 50%",
                        "'%': the format ends inside a conversion"),
    MMLIB_TEST_ROW("star_width_given_a_long_long", "[%*d]",
                   "argument 1 (the field width '*') of '%*d': 'long long' is not int", f, 5LL, 3),

    // Formats that suit, the dialect's warnings among them.
    MMLIB_TEST_ROW("int", "drive %d ready", nullptr, f, 12),
    MMLIB_TEST_ROW("rewritten_i64d", "copied %I64d bytes", nullptr, f, 5368709120LL),
    MMLIB_TEST_ROW("numbered", "%2$s holds %1$d", nullptr, f, 14, "A00014L8"),
    MMLIB_TEST_ROW("options", "[%-8s|%+6.2f|%#x|%05lu]", nullptr, f, "HU1", 2.5, 255u,
                   static_cast<unsigned long>(7)),
    MMLIB_TEST_ROW("promoted", "%c %hd %d %f", nullptr, f, 'A', static_cast<short>(-2), true, 1.5f),
    MMLIB_TEST_ROW("pointers_and_sizes", "%p %zu %ls %Lf", nullptr, f, static_cast<void*>(nullptr),
                   sizeof(int), kWide, 2.0L),
    MMLIB_TEST_ROW("star_width", "[%*d]", nullptr, f, 6, 42),
    MMLIB_TEST_ROW("more_arguments_than_conversions", "drive %d", nullptr, f, 1, 2),
    MMLIB_TEST_BARE_ROW("percent_and_errno", "100%% done: %m", nullptr),
    MMLIB_TEST_BARE_ROW("i64d_after_percent_percent", "%%I64d", nullptr),
    MMLIB_TEST_BARE_ROW("plain_text", "library online", nullptr),
};

#undef MMLIB_TEST_BARE_ROW
#undef MMLIB_TEST_ROW

std::string replacement(const char* problem, const std::string& format) {
  return std::string("format error: ") + problem + "; format \"" + format + "\"";
}

class GateRuntimeFormatTest : public ChannelTest {};

TEST_F(GateRuntimeFormatTest, HandsOnASuitedFormatAsTheDirectCallAndAMismatchAsItsProblem) {
  for (const RuntimeFormatCase& c : kCases) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    // A copy, so that nothing of the check can lean on the literal.
    const std::string format = c.format;
    c.gated(channel, format.c_str());
    if (c.problem == nullptr) c.direct(channel, format.c_str());
    const std::vector<mmlib::testing::Message> logged = recorder.messages();
    ASSERT_EQ(logged.size(), c.problem == nullptr ? 2u : 1u);
    if (c.problem == nullptr) {
      EXPECT_EQ(logged[0], logged[1]);
      continue;
    }
    EXPECT_EQ(logged[0].level, 2);
    EXPECT_EQ(logged[0].prefix, "[DRV]");
    EXPECT_EQ(logged[0].format, "%s");
    EXPECT_EQ(logged[0].text, replacement(c.problem, format));
  }
}

// Every method and form of the gate, a mismatch through each: the direct
// call of the same method with the replacement, so level, tag, column and
// tracking id are the method's own.
struct MethodCase {
  const char* name;
  void (*gated)(MMDebug&, const char* format);
  void (*replaced)(MMDebug&, const char* text);
};

#define MMLIB_TEST_METHOD(name, macro, method, ...)                                   \
  MethodCase {                                                                        \
    name, [](MMDebug& d, const char* f) { macro(d, method, 2, __VA_ARGS__, f, 12); }, \
        [](MMDebug& d, const char* t) { d.method(2, __VA_ARGS__, "%s", t); }          \
  }
#define MMLIB_TEST_EVERY_N(channel, method, ...) MMLIB_LOG_EVERY_N(1, channel, method, __VA_ARGS__)
#define MMLIB_TEST_FIRST_N(channel, method, ...) MMLIB_LOG_FIRST_N(9, channel, method, __VA_ARGS__)
#define MMLIB_TEST_EVERY_SEC(channel, method, ...) \
  MMLIB_LOG_EVERY_SEC(0, channel, method, __VA_ARGS__)

const MethodCase kMethods[] = {
    MMLIB_TEST_METHOD("mmdebug", MMLIB_LOG, mmdebug, 0),
    MMLIB_TEST_METHOD("mmdebug_two_ints", MMLIB_LOG, mmdebug, 7, 9),
    MMLIB_TEST_METHOD("mmerror", MMLIB_LOG, mmerror, 0),
    MMLIB_TEST_METHOD("mmDebug", MMLIB_LOG, mmDebug, 0, "LIB"),
    MMLIB_TEST_METHOD("mmError", MMLIB_LOG, mmError, 0, "LIB"),
    MMLIB_TEST_METHOD("DebugMM_idText", MMLIB_LOG, DebugMM, 0, "DRV", "HU1234A"),
    MMLIB_TEST_METHOD("DebugMM_number", MMLIB_LOG, DebugMM, 0, "DRV", 1002LL, 112),
    MMLIB_TEST_METHOD("DebugMM_label", MMLIB_LOG, DebugMM, 0, "SLT", "SLOT", 1001LL),
    MMLIB_TEST_METHOD("every_n", MMLIB_TEST_EVERY_N, DebugMM, 0, "SLT", "SLOT", 1001LL),
    MMLIB_TEST_METHOD("first_n", MMLIB_TEST_FIRST_N, mmError, 0, "LIB"),
    MMLIB_TEST_METHOD("every_sec", MMLIB_TEST_EVERY_SEC, DebugMM, 0, "DRV", 1002LL, 112),
};

#undef MMLIB_TEST_EVERY_SEC
#undef MMLIB_TEST_FIRST_N
#undef MMLIB_TEST_EVERY_N
#undef MMLIB_TEST_METHOD

TEST_F(GateRuntimeFormatTest, ReplacesAMismatchThroughTheMethodItself) {
  const std::string format = "drive %s ready";
  const std::string text =
      replacement("argument 1 of '%s': 'int' is not a pointer to char (const char*)", format);
  for (const MethodCase& c : kMethods) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    c.gated(channel, format.c_str());
    c.replaced(channel, text.c_str());
    const std::vector<mmlib::testing::Message> logged = recorder.messages();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], logged[1]);
  }
}

// A char buffer is read too; a suppressed message is not read at all.
TEST_F(GateRuntimeFormatTest, ReadsABufferAndOnlyAnEmittedMessage) {
  char buffer[32] = "drive %s ready";
  MMLIB_LOG(channel, mmDebug, 2, 0, "DRV", buffer, 12);
  MMLIB_LOG(channel, mmDebug, 4, 0, "DRV", buffer, 12);
  const std::vector<mmlib::testing::Message> logged = recorder.messages();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].format, "%s");
}

// The method's own level call, the second of an emitted message, may throw;
// its exception reaches the caller as from the direct call, the format
// suited or replaced.
TEST_F(GateRuntimeFormatTest, LetsTheMethodsLevelExceptionReachTheCaller) {
  for (const char* format : {"drive %d ready", "drive %s ready"}) {
    SCOPED_TRACE(format);
    int calls = 0;
    recording::onGetDebugLevel([&] {
      if (++calls == 2) throw std::runtime_error("level");
    });
    const std::string text = format;
    EXPECT_THROW(MMLIB_LOG(channel, mmDebug, 2, 0, "DRV", text.c_str(), 12), std::runtime_error);
    EXPECT_EQ(calls, 2);
  }
  EXPECT_TRUE(recorder.messages().empty());
}

// The replacement stays within its bounded buffer: the problem whole, the
// format cut with "...".
TEST_F(GateRuntimeFormatTest, CutsALongFormatInItsReplacement) {
  const std::string format = std::string(2000, 'x') + "%s";
  MMLIB_LOG(channel, mmdebug, 2, 0, format.c_str(), 5);
  const std::vector<mmlib::testing::Message> logged = recorder.messages();
  ASSERT_EQ(logged.size(), 1u);
  const std::string& text = logged[0].text;
  EXPECT_EQ(text.rfind("format error: argument 1 of '%s': 'int' is not", 0), 0u) << text;
  EXPECT_LT(text.size(), 512u);
  EXPECT_EQ(text.substr(text.size() - 5), "x...\"");
}

}  // namespace
// NOLINTEND(mmlib-format)
