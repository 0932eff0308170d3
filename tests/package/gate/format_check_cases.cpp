// format_check_cases.cpp: the gate's C++20 compile-time format check.
// SPDX-License-Identifier: MIT
//
// Every line without CASE must compile cleanly; each CASE must fail at its
// own line as its expectation (a comment on that line) says, in the format
// checks' one syntax:
//   expect(gate): <column>: error: <stop>[<Given, Expected>] [argument(<n>)] [<note>("<conversion>")]
// the function that stops the compile with its template arguments (types as
// clang spells them, "T*" for a pointer), the argument's position, and the
// note beside it (conversion, write_instead or perhaps) with its literal;
// the column is the format's, where clang's error stands. A wrong use of a
// macro says what its error names:
//   expect(gate-use): error: <text>
#define MMLIB_LOG_MAX_LEVEL 5

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "MMLibLog.h"

enum Mode { kIdle, kBusy };
enum class Scoped { kOn };
struct Slot {
  int number;
};
void onSignal(int);

namespace {

template <typename Channel>
void fromATemplate(Channel& debug, int level, long long bytes) {
  MMLIB_LOG_EVERY_N(10, debug, mmdebug, level, 0, "copied %lld bytes", bytes);
#if CASE == 1
  MMLIB_LOG_EVERY_N(10, debug, mmdebug, level, 0, "copied %d bytes", bytes);  // expect(gate): 51: error: the_argument_does_not_match_its_conversion<long long, int> argument(1) conversion("%d")
#endif
}

}  // namespace

// clang-format off
void rightCalls(MMDebug& debug, int level, long long bytes, int drive, const char* serial,
                std::int64_t moved, std::size_t left, unsigned char code, short small, bool flag,
                float ratio, long double precise, Mode mode, void* handle, char* buffer,
                const std::string& text) {
  // Every overload, through every macro; the promotions; int64_t and size_t.
  MMLIB_LOG(debug, mmdebug, level, 0, "copied %I64d bytes, %lld moved", bytes, moved);
  MMLIB_LOG(debug, mmdebug, level, 0, 0, "drive %d code %c %hhu %hd %d", drive, code, code, small, flag);
  MMLIB_LOG(debug, mmerror, level, 0, "%f %e %g %a %Lf", ratio, 1.0, ratio, 2.0, precise);
  MMLIB_LOG(debug, mmDebug, level, 0, "LIB", "%zu left, mode %d, %p %p", left, mode, handle, nullptr);
  MMLIB_LOG(debug, mmError, level, 0, "LIB", "%s %s %.*s %-8s|", serial, buffer, drive, serial, "x");
  MMLIB_LOG_EVERY_N(3, debug, DebugMM, level, 0, "DRV", serial, "drive %d %%I64d", drive);
  MMLIB_LOG_FIRST_N(3, debug, DebugMM, level, 0, "DRV", bytes, drive, "serial %s", serial);
  MMLIB_LOG_EVERY_SEC(1.5, debug, DebugMM, level, 0, "SLT", "SLOT", bytes, "%*d %u %x", 4, drive, 7u, 8);
  MMLIB_LOG(debug, mmdebug, 9, 0, "removed, still right %s", serial);
  MMLIB_LOG(debug, mmdebug, level, 0, "no conversion");
  // More arguments than conversions, a function among them: not an error.
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %d", drive, onSignal, &onSignal);
  // Not a literal: accepted unchecked, as before.
  const char localFormat[] = "drive %d";
  MMLIB_LOG(debug, mmdebug, level, 0, localFormat, drive);
  MMLIB_LOG(debug, mmdebug, level, 0, serial, drive);
  MMLIB_LOG(debug, mmdebug, level, 0, buffer, drive);
  MMLIB_LOG(debug, mmdebug, level, 0, text.c_str(), drive);
  MMLIB_LOG(debug, mmdebug, level, 0, nullptr);
  fromATemplate(debug, level, bytes);
}

void wrongCalls(MMDebug& debug, int level, long long bytes, int drive, const char* serial,
                const std::string& text, const std::unique_ptr<Slot>& slot, Slot value,
                Scoped scoped, double ratio, int* counter, void (*handler)(int)) {
#if CASE == 2
  MMLIB_LOG(debug, mmdebug, level, 0, "copied %I64d bytes", drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<int, long long> argument(1) conversion("%lld")
#elif CASE == 3
  MMLIB_LOG(debug, mmdebug, level, 0, 0, "drive %d serial %d", drive, serial);  // expect(gate): 42: error: the_argument_does_not_match_its_conversion<const char*, int> argument(2) conversion("%d")
#elif CASE == 4
  MMLIB_LOG(debug, mmerror, level, 0, "serial %s", drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<int, const char*> argument(1) conversion("%s")
#elif CASE == 5
  MMLIB_LOG(debug, mmDebug, level, 0, "LIB", "drive %d serial %s", drive, bytes);  // expect(gate): 46: error: the_argument_does_not_match_its_conversion<long long, const char*> argument(2) conversion("%s")
#elif CASE == 6
  MMLIB_LOG(debug, mmError, level, 0, "LIB", "ratio %d", ratio);  // expect(gate): 46: error: the_argument_does_not_match_its_conversion<double, int> argument(1) conversion("%d")
#elif CASE == 7
  MMLIB_LOG(debug, DebugMM, level, 0, "DRV", serial, "drive %d", bytes);  // expect(gate): 54: error: the_argument_does_not_match_its_conversion<long long, int> argument(1) conversion("%d")
#elif CASE == 8
  MMLIB_LOG(debug, DebugMM, level, 0, "DRV", bytes, drive, "serial %s", drive);  // expect(gate): 60: error: the_argument_does_not_match_its_conversion<int, const char*> argument(1) conversion("%s")
#elif CASE == 9
  MMLIB_LOG(debug, DebugMM, level, 0, "SLT", "SLOT", bytes, "slot %d %Lf", drive, ratio);  // expect(gate): 61: error: the_argument_does_not_match_its_conversion<double, long double> argument(2) conversion("%Lf")
#elif CASE == 10
  MMLIB_LOG_FIRST_N(2, debug, mmdebug, level, 0, "%p", drive);  // expect(gate): 50: error: the_argument_does_not_match_its_conversion<int, const void*> argument(1) conversion("%p")
#elif CASE == 11
  MMLIB_LOG_EVERY_SEC(2, debug, mmdebug, level, 0, "%*d", bytes, drive);  // expect(gate): 52: error: the_argument_does_not_match_its_conversion<long long, int> argument(1) conversion("%d")
#elif CASE == 12
  MMLIB_LOG(debug, mmdebug, level, 0, "slots %s", text);  // expect(gate): 39: error: the_argument_is_a_class_object_pass_c_str<std::basic_string<char>, const char*> argument(1) conversion("%s")
#elif CASE == 13
  MMLIB_LOG(debug, mmdebug, level, 0, "slot %p", slot);  // expect(gate): 39: error: the_argument_is_a_class_object_pass_get<std::unique_ptr<Slot>, const void*> argument(1) conversion("%p")
#elif CASE == 14
  MMLIB_LOG(debug, mmdebug, level, 0, "slot %d", value);  // expect(gate): 39: error: the_argument_is_a_class_object_pass_a_number_pointer_or_text<Slot, int> argument(1) conversion("%d")
#elif CASE == 15
  MMLIB_LOG(debug, mmdebug, level, 0, "mode %d", scoped);  // expect(gate): 39: error: the_argument_is_a_scoped_enum_cast_it_to_an_integer<Scoped, int> argument(1) conversion("%d")
#elif CASE == 16
  MMLIB_LOG(debug, mmDebug, level, 0, "LIB", "drive %d serial %s", drive);  // expect(gate): 46: error: no_argument_left_for_this_conversion<void, const char*> argument(2) conversion("%s")
#elif CASE == 17
  MMLIB_LOG(debug, mmdebug, level, 0, "%d%n", drive, counter);  // expect(gate): 39: error: percent_n_writes_to_memory_not_allowed_in_a_message conversion("%n")
#elif CASE == 18
  MMLIB_LOG(debug, mmdebug, level, 0, "moved %I64u bytes", bytes);  // expect(gate): 39: error: windows_I_length_not_rewritten_by_the_channel write_instead("%llu")
#elif CASE == 19
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %I32d", drive);  // expect(gate): 39: error: windows_I_length_not_rewritten_by_the_channel write_instead("%d")
#elif CASE == 20
  MMLIB_LOG(debug, mmdebug, level, 0, "left %Iu", bytes);  // expect(gate): 39: error: windows_I_length_not_rewritten_by_the_channel perhaps("%zu")
#elif CASE == 21
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %y", drive);  // expect(gate): 39: error: a_conversion_the_C_library_does_not_know
#elif CASE == 22
  MMLIB_LOG(debug, mmdebug, 9, 0, "removed, still checked %s", drive);  // expect(gate): 35: error: the_argument_does_not_match_its_conversion<int, const char*> argument(1) conversion("%s")
#elif CASE == 23
  MMLIB_LOG_EVERY_N(2, debug, DebugMM, 9, 0, "DRV", bytes, drive, "removed %lld", drive);  // expect(gate): 67: error: the_argument_does_not_match_its_conversion<int, long long> argument(1) conversion("%lld")
#elif CASE == 24
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %hf", ratio);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%hf")
#elif CASE == 25
  MMLIB_LOG(debug, mmdebug, level, 0, "moved %-08I64x bytes", bytes);  // expect(gate): 39: error: windows_I_length_not_rewritten_by_the_channel write_instead("%llx")
#elif CASE == 26
  MMLIB_LOG(debug, mmdebug, level, 0, "name %ls", serial);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<const char*, const wchar_t*> argument(1) conversion("%ls")
#elif CASE == 27
  MMLIB_LOG(debug, mmdebug, level, 0, "%*d", ratio, drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<double, int> argument(1) conversion("%d")
#elif CASE == 28
  MMLIB_LOG(debug, mmdebug, level, 0, "moved %Ld bytes", bytes);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%Ld")
#elif CASE == 29
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %1$d of %d", drive, drive);  // expect(gate): 39: error: number_every_conversion_from_1_without_a_gap
#elif CASE == 30
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %d at 100%", drive);  // expect(gate): 39: error: the_format_ends_inside_a_conversion conversion("(the end of the format)")
#elif CASE == 31
  MMLIB_LOG(debug, mmdebug, level, 0, "done %5%", drive);  // expect(gate): 39: error: a_percent_conversion_with_options_write_percent_percent conversion("%%")
#elif CASE == 32
  MMLIB_LOG(debug, mmDebug, level, 0, "LIB", "%d %d %d %d", drive, drive, drive, ratio);  // expect(gate): 46: error: the_argument_does_not_match_its_conversion<double, int> argument(4) conversion("%d")
#elif CASE == 33
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %hhf", ratio);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%hhf")
#elif CASE == 34
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %llf", ratio);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%llf")
#elif CASE == 35
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %qf", ratio);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%qf")
#elif CASE == 36
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %jf", ratio);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%jf")
#elif CASE == 37
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %zf", ratio);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%zf")
#elif CASE == 38
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %tf", ratio);  // expect(gate): 39: error: a_length_modifier_this_conversion_does_not_take conversion("%tf")
#elif CASE == 39
  MMLIB_LOG(debug, mmdebug, level, 0, "code %hhu", bytes);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<long long, int> argument(1) conversion("%hhu")
#elif CASE == 40
  MMLIB_LOG(debug, mmdebug, level, 0, "moved %jd", drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<int, long long> argument(1) conversion("%jd")
#elif CASE == 41
  MMLIB_LOG(debug, mmdebug, level, 0, "left %zx", drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<int, long long> argument(1) conversion("%zx")
#elif CASE == 42
  MMLIB_LOG(debug, mmdebug, level, 0, "gap %to", drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<int, long long> argument(1) conversion("%to")
#elif CASE == 43
  MMLIB_LOG(debug, mmdebug, level, 0, "moved %qi", drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<int, long long> argument(1) conversion("%qi")
#elif CASE == 44
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %ld", drive);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<int, long long> argument(1) conversion("%ld")
#elif CASE == 45
  MMLIB_LOG(debug, mmdebug, level, 0, "handler %p", handler);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<void (*)(int), const void*> argument(1) conversion("%p")
#elif CASE == 46
  MMLIB_LOG(debug, mmdebug, level, 0, "handler %p", onSignal);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<void (*)(int), const void*> argument(1) conversion("%p")
#else
  static_cast<void>(debug), static_cast<void>(level), static_cast<void>(bytes);
  static_cast<void>(drive), static_cast<void>(serial), static_cast<void>(text);
  static_cast<void>(slot), static_cast<void>(value), static_cast<void>(scoped);
  static_cast<void>(ratio), static_cast<void>(counter), static_cast<void>(handler);
#endif
}

// Past the positions that the check names as literals (32): the argument's
// position all the same, each side of the boundary.
void wrongPositions(MMDebug& debug, int level, int d, double r) {
#if CASE == 47
  MMLIB_LOG(debug, mmdebug, level, 0, "%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d %d %d %d", d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, r, d, d);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<double, int> argument(31) conversion("%d")
#elif CASE == 48
  MMLIB_LOG(debug, mmdebug, level, 0, "%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d %d %d %d", d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, r, d);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<double, int> argument(32) conversion("%d")
#elif CASE == 49
  MMLIB_LOG(debug, mmdebug, level, 0, "%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d %d %d %d", d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, r);  // expect(gate): 39: error: the_argument_does_not_match_its_conversion<double, int> argument(33) conversion("%d")
#elif CASE == 50
  MMLIB_LOG(debug, mmdebug, level, 0, "%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d %d %d %d", d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d);  // expect(gate): 39: error: no_argument_left_for_this_conversion<void, int> argument(33) conversion("%d")
#else
  static_cast<void>(debug), static_cast<void>(level), static_cast<void>(d), static_cast<void>(r);
#endif
}

// A wrong use of the macros: reported first at the line of the use.
void wrongUses(MMDebug& debug, int level) {
#if CASE == 101
  MMLIB_LOG(debug, mmdebug, level);  // expect(gate-use): error: no matching function for call to
#elif CASE == 102
  MMLIB_LOG(debug, mmDebug, level, 0, "no tag");  // expect(gate-use): error: no matching function for call to
#elif CASE == 103
  MMLIB_LOG(debug, noSuchMethod, level, 0, "x");  // expect(gate-use): error: noSuchMethod
#elif CASE == 104
  MMLIB_LOG_EVERY_N(2, debug, DebugMM, level, 0, "DRV", "too few");  // expect(gate-use): error: no matching function for call to
#else
  static_cast<void>(debug), static_cast<void>(level);
#endif
}
// clang-format on
