// MMLibLogFormatCheck.h: the gate's compile-time format check, C++20 only.
// SPDX-License-Identifier: MIT
//
// MMLibLogInternal.h includes it in a C++20 build (unless MMLIB_LOG_NO_FORMAT_CHECK is
// defined); it is not meant to be included on its own.
//
// Every MMLIB_LOG... statement also names its message in an `if (false)`
// branch, as a call of the function of the same name in
// mmlib::log_format_check below. Those functions mirror the message methods
// of MMDebug, each overload with its own parameters, so that overload
// resolution picks the same one as for the direct call; their format
// parameter is a FormatString, whose consteval constructor checks a literal
// format against the types of the arguments that follow it (the rules of
// MMLibFormatDialect.h), as std::format checks its format strings. The branch
// is never taken and generates no code: the check costs nothing at run time,
// and messages removed by MMLIB_LOG_MAX_LEVEL are checked too.
//
// Only a format that is an array of const char usable in constant
// expressions (a string literal, a constexpr array) is checked. A pointer, a
// non-constexpr array or any other expression is accepted unchecked, as
// before; mmlib-format-check checks calls of any kind.
//
// A failed check stops the compile with a call to a function of
// mmlib::format_error, whose name says what is wrong; the compiler's notes
// name the argument's position, the conversion (or the one to write
// instead) and both types.
#ifndef MMLIB_MMLIBLOGFORMATCHECK_H
#define MMLIB_MMLIBLOGFORMATCHECK_H

#if __cplusplus < 202002L
#error "MMLibLogFormatCheck.h is the C++20 part of MMLibLog.h: include MMLibLog.h"
#endif

#include <cstddef>

#include "MMLibFormatDialect.h"
#include "MMLibLogArguments.h"

namespace mmlib {

// What a failed check calls, one stop for each error of the dialect's lists
// (MMLibFormatDialect.h): declared, never defined, since nothing calls them
// at run time: calling one at compile time is what stops the compile, and
// its name and template arguments say why: the argument's type as the
// caller passed it (Given, void for a missing one) and the type its
// conversion takes (Expected).
namespace format_error {

// A problem's stop, by its severity (warnings do not stop the gate) and by
// what its note shows (an argument's stop names both types).
#define MMLIB_LOG_STOP_kWarning_(note, stop)
#define MMLIB_LOG_STOP_kError_(note, stop) MMLIB_LOG_STOP_##note##_(stop)
#define MMLIB_LOG_STOP_kNoNote_(stop) void stop();
#define MMLIB_LOG_STOP_kConversionNote_(stop) void stop();
#define MMLIB_LOG_STOP_kFixNote_(stop) void stop();
#define MMLIB_LOG_STOP_kFormatEnd_(stop) void stop();
#define MMLIB_LOG_ARGUMENT_STOP_(stop)   \
  template <class Given, class Expected> \
  void stop();
// A problem's argument stop comes with the list of its stops by type.
#define MMLIB_LOG_STOP_kArgumentNote_(stop)                 \
  MMLIB_LOG_ARGUMENT_STOP_(stop)                            \
  struct stop##_ {                                          \
    template <class Given, class Expected>                  \
    static constexpr void (*at)() = &stop<Given, Expected>; \
  };
#define MMLIB_LOG_PROBLEM_STOP_(problem, rule, severity, fix, note, stop, text, help) \
  MMLIB_LOG_STOP_##severity##_(note, stop)
#define MMLIB_LOG_KIND_STOP_(kind, problem, hint, stop) MMLIB_LOG_ARGUMENT_STOP_(stop)
MMLIB_FORMAT_PROBLEMS(MMLIB_LOG_PROBLEM_STOP_)
MMLIB_FORMAT_ARGUMENT_KINDS(MMLIB_LOG_KIND_STOP_)
#undef MMLIB_LOG_KIND_STOP_
#undef MMLIB_LOG_PROBLEM_STOP_

namespace detail {

using format_internal::ArgumentKind;
using format_internal::Finding;
using format_internal::LengthModifier;
using format_internal::Need;
using format_internal::Problem;

using Stop = void (*)();

// The notes: each takes a literal, which both compilers print (g++ as the
// call writes it, clang its value), and calls `stop`: the conversion as the
// C library reads it, the one that means what the caller meant, or the one
// that likely does.
constexpr void conversion(const char* /*as_the_C_library_reads_it*/, Stop stop) { stop(); }
constexpr void write_instead(const char* /*conversion*/, Stop stop) { stop(); }
constexpr void perhaps(const char* /*conversion*/, Stop stop) { stop(); }
using Note = void (*)(const char*, Stop);

constexpr unsigned key(char specifier, LengthModifier length) {
  return static_cast<unsigned>(static_cast<unsigned char>(specifier)) * 16U +
         static_cast<unsigned>(length);
}

// The note with the conversion of `f` by its character and length modifier
// (its flags, width and precision left out): a case for each pair of the
// dialect's conversions and lengths, each with its literal. The lengths come
// as a list of pairs that each conversion's row walks.
#define MMLIB_LOG_LENGTH_PAIR_(length, spelling, type) , (length, spelling)
// (Two of them: a macro does not expand inside its own expansion.)
#define MMLIB_LOG_APPLY_(macro, arguments) macro arguments
#define MMLIB_LOG_APPLY_CELL_(macro, arguments) macro arguments
#define MMLIB_LOG_CASE_(specifier, spelling, length, lengthSpelling) \
  case key(specifier, LengthModifier::length):                       \
    return note("%" lengthSpelling spelling, stop);
#define MMLIB_LOG_CASE_OF_PAIR_(specifier, spelling, pair) \
  MMLIB_LOG_APPLY_CELL_(MMLIB_LOG_CASE_, (specifier, spelling, MMLIB_LOG_UNPAIR_ pair))
#define MMLIB_LOG_UNPAIR_(length, lengthSpelling) length, lengthSpelling
// One case per length: as many as MMLIB_FORMAT_LENGTHS has rows.
#define MMLIB_LOG_CASES_(c, s, l0, l1, l2, l3, l4, l5, l6, l7, l8, l9)            \
  MMLIB_LOG_CASE_OF_PAIR_(c, s, l0)                                               \
  MMLIB_LOG_CASE_OF_PAIR_(c, s, l1) MMLIB_LOG_CASE_OF_PAIR_(c, s, l2)             \
      MMLIB_LOG_CASE_OF_PAIR_(c, s, l3) MMLIB_LOG_CASE_OF_PAIR_(c, s, l4)         \
          MMLIB_LOG_CASE_OF_PAIR_(c, s, l5) MMLIB_LOG_CASE_OF_PAIR_(c, s, l6)     \
              MMLIB_LOG_CASE_OF_PAIR_(c, s, l7) MMLIB_LOG_CASE_OF_PAIR_(c, s, l8) \
                  MMLIB_LOG_CASE_OF_PAIR_(c, s, l9)
#define MMLIB_LOG_CONVERSION_ROW_(specifier, spelling, family, windows) \
  MMLIB_LOG_APPLY_(MMLIB_LOG_CASES_,                                    \
                   (specifier, spelling MMLIB_FORMAT_LENGTHS(MMLIB_LOG_LENGTH_PAIR_)))
template <Note note>
constexpr void spelled(const Finding& f, Stop stop) {
  switch (key(f.specifier, f.lengthModifier)) {
    MMLIB_FORMAT_CONVERSIONS(MMLIB_LOG_CONVERSION_ROW_)
    default:
      return note("(see the format)", stop);
  }
}
#undef MMLIB_LOG_CONVERSION_ROW_
#undef MMLIB_LOG_CASES_
#undef MMLIB_LOG_UNPAIR_
#undef MMLIB_LOG_CASE_OF_PAIR_
#undef MMLIB_LOG_CASE_
#undef MMLIB_LOG_APPLY_CELL_
#undef MMLIB_LOG_APPLY_
#undef MMLIB_LOG_LENGTH_PAIR_

// The note of the argument's position: a literal up to kNamedPositions (a
// template argument, so that g++ prints it too), the value beyond.
template <class T, T... Positions>
struct PositionList {};
constexpr std::size_t kNamedPositions = 32;
template <class T, T... Indices>
struct FromOne {
  using type = PositionList<T, (Indices + 1)...>;
};
#if defined(__clang__)
using NamedPositions = __make_integer_seq<FromOne, std::size_t, kNamedPositions>::type;
#else
template <std::size_t N>
using PositionsUpTo = typename FromOne<std::size_t, __integer_pack(N)...>::type;
using NamedPositions = PositionsUpTo<kNamedPositions>;
#endif

constexpr void argument(std::size_t /*position*/, const Finding& f, Stop stop) {
  spelled<conversion>(f, stop);
}
template <std::size_t... Position>
constexpr void atPosition(const Finding& f, Stop stop, PositionList<std::size_t, Position...>) {
  if (f.argument == 0 || f.argument > kNamedPositions) return argument(f.argument, f, stop);
  ((Position == f.argument ? argument(Position, f, stop) : void()), ...);
}

// An argument's stop: the kind's (a class object, a scoped enumeration), or
// the problem's, with the type that the conversion takes.
template <ArgumentKind kind>
struct KindStop;
#define MMLIB_LOG_KIND_STOP_(kind, problem, hint, stop) \
  template <>                                           \
  struct KindStop<ArgumentKind::kind> {                 \
    template <class Given, class Expected>              \
    static constexpr Stop at = &stop<Given, Expected>;  \
  };
MMLIB_FORMAT_ARGUMENT_KINDS(MMLIB_LOG_KIND_STOP_)
#undef MMLIB_LOG_KIND_STOP_

template <class Stops, class Given>
constexpr Stop expecting(const Finding& f) {
  switch (f.expected) {
#define MMLIB_LOG_NEED_CASE_(need, text, type) \
  case Need::need:                             \
    return Stops::template at<Given, type>;
    MMLIB_FORMAT_NEEDS(MMLIB_LOG_NEED_CASE_)
#undef MMLIB_LOG_NEED_CASE_
  }
  return Stops::template at<Given, int>;
}

// An argument that does not suit its conversion.
template <class Given>
constexpr void argumentError(const Finding& f) {
  using Stops = KindStop<log_internal::ArgumentOf<Given>::value.kind>;
  atPosition(f, expecting<Stops, Given>(f), NamedPositions{});
}

// Any other error: the problem's stop, with the note that its list line
// names.
#define MMLIB_LOG_NOTE_kNoNote_(stop) stop()
#define MMLIB_LOG_NOTE_kConversionNote_(stop) spelled<conversion>(f, &stop)
#define MMLIB_LOG_NOTE_kFixNote_(stop) \
  f.fixCertain ? spelled<write_instead>(f, &stop) : spelled<perhaps>(f, &stop)
#define MMLIB_LOG_NOTE_kFormatEnd_(stop) conversion("(the end of the format)", &stop)
// (The argument errors of a given argument are argumentError()'s: here only
// a missing argument comes.)
#define MMLIB_LOG_NOTE_kArgumentNote_(stop) \
  atPosition(f, expecting<stop##_, void>(f), NamedPositions{})
#define MMLIB_LOG_ERROR_CASE_kWarning_(problem, note, stop)
#define MMLIB_LOG_ERROR_CASE_kError_(problem, note, stop) \
  case Problem::problem:                                  \
    return MMLIB_LOG_NOTE_##note##_(stop);
#define MMLIB_LOG_ERROR_CASE_(problem, rule, severity, fix, note, stop, text, help) \
  MMLIB_LOG_ERROR_CASE_##severity##_(problem, note, stop)
constexpr void conversionError(const Finding& f) {
  switch (f.problem) {
    MMLIB_FORMAT_PROBLEMS(MMLIB_LOG_ERROR_CASE_)
    default:
      return;
  }
}
#undef MMLIB_LOG_ERROR_CASE_
#undef MMLIB_LOG_ERROR_CASE_kError_
#undef MMLIB_LOG_ERROR_CASE_kWarning_
#undef MMLIB_LOG_NOTE_kArgumentNote_
#undef MMLIB_LOG_NOTE_kFormatEnd_
#undef MMLIB_LOG_NOTE_kFixNote_
#undef MMLIB_LOG_NOTE_kConversionNote_
#undef MMLIB_LOG_NOTE_kNoNote_

}  // namespace detail
}  // namespace format_error

#undef MMLIB_LOG_STOP_kArgumentNote_
#undef MMLIB_LOG_ARGUMENT_STOP_
#undef MMLIB_LOG_STOP_kFormatEnd_
#undef MMLIB_LOG_STOP_kFixNote_
#undef MMLIB_LOG_STOP_kConversionNote_
#undef MMLIB_LOG_STOP_kNoNote_
#undef MMLIB_LOG_STOP_kError_
#undef MMLIB_LOG_STOP_kWarning_

namespace log_internal {

// ---------------------------------------------------------------------------
// The format parameter of the mirrored methods.

template <class... Arguments>
class FormatString {
 public:
  // A const char array: checked when it is a string literal, the one array
  // whose address both compilers take for a constant; accepted unchecked
  // otherwise (nothing of it is read).
  template <std::size_t N>
  consteval FormatString(const char (&format)[N]) {  // NOLINT(google-explicit-constructor)
    // Most calls end at the quick reading, here rather than in check(): no
    // Finding to build, and no call more for the compiler to evaluate.
    if (__builtin_constant_p(&format[0]) &&
        !format_internal::plainlySound(format, N - 1, kArguments, sizeof...(Arguments))) {
      check(format, N - 1);
    }
  }
  // A pointer (nullptr included), or a char array that is not const:
  // accepted unchecked.
  template <class Text>
  requires IsTextPointer<Text>::value constexpr FormatString(const Text&) {
  }  // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  constexpr FormatString(char (&)[N]) {}  // NOLINT(google-explicit-constructor)

 private:
  static constexpr Argument kArguments[sizeof...(Arguments) + 1] = {
      ArgumentOf<Arguments>::value..., Argument{ArgumentKind::kOther, 0, ""}};

  static constexpr void check(const char* format, std::size_t length) {
    const format_internal::Finding f =
        format_internal::firstError(format, length, kArguments, sizeof...(Arguments));
    if (f.problem == format_internal::Problem::kNone) return;
    if (f.problem != format_internal::Problem::kWrongType &&
        f.problem != format_internal::Problem::kClassArgument) {
      return format_error::detail::conversionError(f);
    }
    // The argument's type into the template argument of the next step.
    std::size_t position = 0;
    ((++position == f.argument ? format_error::detail::argumentError<Arguments>(f) : void()), ...);
  }
};

// A context where Arguments is not deduced, so that the arguments alone
// deduce it; each as it passes through "..." (Passed).
template <class... Arguments>
using FormatOf = FormatString<typename Passed<Arguments>::type...>;

}  // namespace log_internal

// The message methods of MMDebug, each overload with its parameters, the
// format checked against the arguments after it. Called only in a branch
// that is never taken.
namespace log_format_check {

using log_internal::FormatOf;

template <class... A>
constexpr void mmdebug(int, int, FormatOf<A...>, const A&...) {}
template <class... A>
constexpr void mmdebug(int, int, int, FormatOf<A...>, const A&...) {}
template <class... A>
constexpr void mmerror(int, int, FormatOf<A...>, const A&...) {}
template <class... A>
constexpr void mmDebug(int, int, const char*, FormatOf<A...>, const A&...) {}
template <class... A>
constexpr void mmError(int, int, const char*, FormatOf<A...>, const A&...) {}
template <class... A>
constexpr void DebugMM(int, int, const char*, const char*, FormatOf<A...>, const A&...) {}
template <class... A>
constexpr void DebugMM(int, int, const char*, long long, int, FormatOf<A...>, const A&...) {}
template <class... A>
constexpr void DebugMM(int, int, const char*, const char*, long long, FormatOf<A...>, const A&...) {
}

}  // namespace log_format_check
}  // namespace mmlib

#endif  // MMLIB_MMLIBLOGFORMATCHECK_H
