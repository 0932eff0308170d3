// format_check_cases.cpp: the gate's C++20 format check: right calls, and CASEs that fail.
// SPDX-License-Identifier: MIT
//
// Every line without CASE must compile cleanly; each CASE must fail, at its own
// line, with a message that names what its "expect:" comment says. The test
// reads those comments:
//   expect: <what stops the compile> | <argument position> | <conversion> |
//           <given type> | <expected type>
// (types as regular expressions that match both compilers' spellings; an
// empty field is not checked).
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

namespace {

template <typename Channel>
void fromATemplate(Channel& debug, int level, long long bytes) {
  MMLIB_LOG_EVERY_N(10, debug, mmdebug, level, 0, "copied %lld bytes", bytes);
#if CASE == 1  // expect: the_argument_does_not_match_its_conversion | 1 | %d | long long( int)? | int
  MMLIB_LOG_EVERY_N(10, debug, mmdebug, level, 0, "copied %d bytes", bytes);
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
                Scoped scoped, double ratio, int* counter) {
#if CASE == 2  // expect: the_argument_does_not_match_its_conversion | 1 | %lld | int | long long( int)?
  MMLIB_LOG(debug, mmdebug, level, 0, "copied %I64d bytes", drive);
#elif CASE == 3  // expect: the_argument_does_not_match_its_conversion | 2 | %d | const char ?\* | int
  MMLIB_LOG(debug, mmdebug, level, 0, 0, "drive %d serial %d", drive, serial);
#elif CASE == 4  // expect: the_argument_does_not_match_its_conversion | 1 | %s | int | const char ?\*
  MMLIB_LOG(debug, mmerror, level, 0, "serial %s", drive);
#elif CASE == 5  // expect: the_argument_does_not_match_its_conversion | 2 | %s | long long( int)? | const char ?\*
  MMLIB_LOG(debug, mmDebug, level, 0, "LIB", "drive %d serial %s", drive, bytes);
#elif CASE == 6  // expect: the_argument_does_not_match_its_conversion | 1 | %d | double | int
  MMLIB_LOG(debug, mmError, level, 0, "LIB", "ratio %d", ratio);
#elif CASE == 7  // expect: the_argument_does_not_match_its_conversion | 1 | %d | long long( int)? | int
  MMLIB_LOG(debug, DebugMM, level, 0, "DRV", serial, "drive %d", bytes);
#elif CASE == 8  // expect: the_argument_does_not_match_its_conversion | 1 | %s | int | const char ?\*
  MMLIB_LOG(debug, DebugMM, level, 0, "DRV", bytes, drive, "serial %s", drive);
#elif CASE == 9  // expect: the_argument_does_not_match_its_conversion | 2 | %Lf | double | long double
  MMLIB_LOG(debug, DebugMM, level, 0, "SLT", "SLOT", bytes, "slot %d %Lf", drive, ratio);
#elif CASE == 10  // expect: the_argument_does_not_match_its_conversion | 1 | %p | int | (const )?void ?\*
  MMLIB_LOG_FIRST_N(2, debug, mmdebug, level, 0, "%p", drive);
#elif CASE == 11  // expect: the_argument_does_not_match_its_conversion | 1 | %d | long long( int)? | int
  MMLIB_LOG_EVERY_SEC(2, debug, mmdebug, level, 0, "%*d", bytes, drive);
#elif CASE == 12  // expect: the_argument_is_a_class_object_pass_c_str | 1 | %s | std::(__cxx11::)?basic_string<char[^|]*> |
  MMLIB_LOG(debug, mmdebug, level, 0, "slots %s", text);
#elif CASE == 13  // expect: the_argument_is_a_class_object_pass_get | 1 | %p | std::unique_ptr<[^|]*Slot[^|]*> |
  MMLIB_LOG(debug, mmdebug, level, 0, "slot %p", slot);
#elif CASE == 14  // expect: the_argument_is_a_class_object_pass_a_number_pointer_or_text | 1 | %d | [^|]*Slot |
  MMLIB_LOG(debug, mmdebug, level, 0, "slot %d", value);
#elif CASE == 15  // expect: the_argument_is_a_scoped_enum_cast_it_to_an_integer | 1 | %d | [^|]*Scoped |
  MMLIB_LOG(debug, mmdebug, level, 0, "mode %d", scoped);
#elif CASE == 16  // expect: no_argument_left_for_this_conversion | 2 | %s | | const char ?\*
  MMLIB_LOG(debug, mmDebug, level, 0, "LIB", "drive %d serial %s", drive);
#elif CASE == 17  // expect: percent_n_writes_to_memory_not_allowed_in_a_message | | %n | |
  MMLIB_LOG(debug, mmdebug, level, 0, "%d%n", drive, counter);
#elif CASE == 18  // expect: windows_I_length_not_rewritten_by_the_channel | | %llu | |
  MMLIB_LOG(debug, mmdebug, level, 0, "moved %I64u bytes", bytes);
#elif CASE == 19  // expect: windows_I_length_not_rewritten_by_the_channel | | %d | |
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %I32d", drive);
#elif CASE == 20  // expect: windows_I_length_not_rewritten_by_the_channel | | %zu | |
  MMLIB_LOG(debug, mmdebug, level, 0, "left %Iu", bytes);
#elif CASE == 21  // expect: a_conversion_the_C_library_does_not_know | | | |
  MMLIB_LOG(debug, mmdebug, level, 0, "drive %y", drive);
#elif CASE == 22  // expect: the_argument_does_not_match_its_conversion | 1 | %s | int | const char ?\*
  MMLIB_LOG(debug, mmdebug, 9, 0, "removed, still checked %s", drive);
#elif CASE == 23  // expect: the_argument_does_not_match_its_conversion | 1 | %lld | int | long long( int)?
  MMLIB_LOG_EVERY_N(2, debug, DebugMM, 9, 0, "DRV", bytes, drive, "removed %lld", drive);
#elif CASE == 24  // expect: a_length_modifier_this_conversion_does_not_take | | %hf | |
  MMLIB_LOG(debug, mmdebug, level, 0, "ratio %hf", ratio);
#else
  static_cast<void>(debug), static_cast<void>(level), static_cast<void>(bytes);
  static_cast<void>(drive), static_cast<void>(serial), static_cast<void>(text);
  static_cast<void>(slot), static_cast<void>(value), static_cast<void>(scoped);
  static_cast<void>(ratio), static_cast<void>(counter);
#endif
}

// A wrong use of the macros: reported first at the line of the use.
void wrongUses(MMDebug& debug, int level) {
#if CASE == 101  // expect: | | | |
  MMLIB_LOG(debug, mmdebug, level);
#elif CASE == 102  // expect: | | | |
  MMLIB_LOG(debug, mmDebug, level, 0, "no tag");
#elif CASE == 103  // expect: | | | |
  MMLIB_LOG(debug, noSuchMethod, level, 0, "x");
#elif CASE == 104  // expect: | | | |
  MMLIB_LOG_EVERY_N(2, debug, DebugMM, level, 0, "DRV", "too few");
#else
  static_cast<void>(debug), static_cast<void>(level);
#endif
}
// clang-format on
