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

namespace mmlib {

namespace log_internal {

// ---------------------------------------------------------------------------
// C++ types as the dialect's arguments, after the default promotions. No
// <type_traits>, to keep the header cheap for every includer.

template <class T>
T&& declareValue() noexcept;

template <class T, class = void>
struct HasCStr {
  static constexpr bool value = false;
};
template <class T>
struct HasCStr<T, decltype(static_cast<void>(declareValue<const T&>().c_str()))> {
  static constexpr bool value = true;
};
template <class T, class = void>
struct HasGet {
  static constexpr bool value = false;
};
template <class T>
struct HasGet<T, decltype(static_cast<void>(declareValue<const T&>().get()),
                          static_cast<void>(declareValue<const T&>().operator->()))> {
  static constexpr bool value = true;
};
// An unscoped enumeration promotes (unary + is defined for it); a scoped one
// does not.
template <class T, class = void>
struct PromotedSize {
  static constexpr std::size_t value = 0;
};
template <class T>
struct PromotedSize<T, decltype(static_cast<void>(+declareValue<T>()))> {
  static constexpr std::size_t value = sizeof(+declareValue<T>());
};

using format_internal::Argument;
using format_internal::ArgumentKind;

template <class T>
struct ArgumentOf {
  static constexpr Argument value =
      __is_class(T) || __is_union(T) ? Argument{HasCStr<T>::value  ? ArgumentKind::kString
                                                : HasGet<T>::value ? ArgumentKind::kSmartPointer
                                                                   : ArgumentKind::kClass,
                                                sizeof(T), ""}
      : __is_enum(T) ? (PromotedSize<T>::value != 0
                            ? Argument{ArgumentKind::kInteger, PromotedSize<T>::value, ""}
                            : Argument{ArgumentKind::kScopedEnum, sizeof(T), ""})
                     : Argument{ArgumentKind::kOther, 0, ""};
};
template <class T>
struct ArgumentOf<const T> : ArgumentOf<T> {};
template <class T>
struct ArgumentOf<volatile T> : ArgumentOf<T> {};
template <class T>
struct ArgumentOf<const volatile T> : ArgumentOf<T> {};

template <class T>
struct IntegerArgument {
  static constexpr Argument value{ArgumentKind::kInteger, sizeof(+declareValue<T>()), ""};
};
template <>
struct ArgumentOf<bool> : IntegerArgument<bool> {};
template <>
struct ArgumentOf<char> : IntegerArgument<char> {};
template <>
struct ArgumentOf<signed char> : IntegerArgument<signed char> {};
template <>
struct ArgumentOf<unsigned char> : IntegerArgument<unsigned char> {};
template <>
struct ArgumentOf<wchar_t> : IntegerArgument<wchar_t> {};
template <>
struct ArgumentOf<char8_t> : IntegerArgument<char8_t> {};
template <>
struct ArgumentOf<char16_t> : IntegerArgument<char16_t> {};
template <>
struct ArgumentOf<char32_t> : IntegerArgument<char32_t> {};
template <>
struct ArgumentOf<short> : IntegerArgument<short> {};
template <>
struct ArgumentOf<unsigned short> : IntegerArgument<unsigned short> {};
template <>
struct ArgumentOf<int> : IntegerArgument<int> {};
template <>
struct ArgumentOf<unsigned int> : IntegerArgument<unsigned int> {};
template <>
struct ArgumentOf<long> : IntegerArgument<long> {};
template <>
struct ArgumentOf<unsigned long> : IntegerArgument<unsigned long> {};
template <>
struct ArgumentOf<long long> : IntegerArgument<long long> {};
template <>
struct ArgumentOf<unsigned long long> : IntegerArgument<unsigned long long> {};
template <>
struct ArgumentOf<float> {
  static constexpr Argument value{ArgumentKind::kDouble, sizeof(double), ""};
};
template <>
struct ArgumentOf<double> {
  static constexpr Argument value{ArgumentKind::kDouble, sizeof(double), ""};
};
template <>
struct ArgumentOf<long double> {
  static constexpr Argument value{ArgumentKind::kLongDouble, sizeof(long double), ""};
};
template <>
struct ArgumentOf<decltype(nullptr)> {
  static constexpr Argument value{ArgumentKind::kNullPointer, sizeof(void*), ""};
};

// Pointers: to a kind of char, to wchar_t, to a function, to any other object.
// A function type is the only one that const does not qualify.
template <class T>
struct IsConst {
  static constexpr bool value = false;
};
template <class T>
struct IsConst<const T> {
  static constexpr bool value = true;
};
template <class T>
struct PointeeKind {
  static constexpr ArgumentKind value =
      IsConst<const T>::value ? ArgumentKind::kObjectPointer : ArgumentKind::kOther;
};
template <class T>
struct PointeeKind<const T> : PointeeKind<T> {};
template <class T>
struct PointeeKind<volatile T> : PointeeKind<T> {};
template <class T>
struct PointeeKind<const volatile T> : PointeeKind<T> {};
template <>
struct PointeeKind<char> {
  static constexpr ArgumentKind value = ArgumentKind::kCharPointer;
};
template <>
struct PointeeKind<signed char> : PointeeKind<char> {};
template <>
struct PointeeKind<unsigned char> : PointeeKind<char> {};
template <>
struct PointeeKind<wchar_t> {
  static constexpr ArgumentKind value = ArgumentKind::kWideCharPointer;
};
template <class T>
struct ArgumentOf<T*> {
  static constexpr Argument value{PointeeKind<T>::value, sizeof(void*), ""};
};
template <class T, std::size_t N>
struct ArgumentOf<T[N]> : ArgumentOf<T*> {};
template <class T>
struct ArgumentOf<T[]> : ArgumentOf<T*> {};

// Whether a type is a pointer to a kind of char: a format that is not
// checked.
template <class T>
struct IsTextPointer {
  static constexpr bool value = false;
};
template <class T>
struct IsTextPointer<T*> {
  static constexpr bool value = PointeeKind<T>::value == ArgumentKind::kCharPointer;
};
template <class T>
struct IsTextPointer<T* const> : IsTextPointer<T*> {};
template <>
struct IsTextPointer<decltype(nullptr)> {
  static constexpr bool value = true;
};

}  // namespace log_internal

// What a failed check calls. Not constexpr (and never called at run time):
// calling one at compile time is what stops the compile, and its name and template
// arguments say why: the argument's type as the caller passed it (Given)
// and the type its conversion takes (Expected).
namespace format_error {

template <class Given, class Expected>
inline void the_argument_does_not_match_its_conversion() {}
template <class Given>
inline void the_argument_is_a_class_object_pass_c_str() {}
template <class Given>
inline void the_argument_is_a_class_object_pass_get() {}
template <class Given>
inline void the_argument_is_a_class_object_pass_a_number_pointer_or_text() {}
template <class Given>
inline void the_argument_is_a_scoped_enum_cast_it_to_an_integer() {}
template <class Expected>
inline void no_argument_left_for_this_conversion() {}
inline void percent_n_writes_to_memory_not_allowed_in_a_message() {}
inline void a_conversion_the_C_library_does_not_know() {}
inline void the_format_ends_inside_a_conversion() {}
inline void windows_I_length_not_rewritten_by_the_channel() {}
inline void a_length_modifier_this_conversion_does_not_take() {}
inline void a_percent_conversion_with_options_write_percent_percent() {}
inline void number_every_conversion_from_1_without_a_gap() {}

namespace detail {

using format_internal::Finding;
using format_internal::LengthModifier;
using format_internal::Need;
using format_internal::Problem;

using Stop = void (*)();

// The steps below take literal arguments, which both compilers print in
// their notes; the last one calls `stop`.
constexpr void conversion(const char* /*as_the_C_library_reads_it*/, Stop stop) { stop(); }
constexpr void write_instead(const char* /*conversion*/, Stop stop) { stop(); }
constexpr void perhaps(const char* /*conversion*/, Stop stop) { stop(); }

constexpr unsigned key(char specifier, LengthModifier length) {
  return static_cast<unsigned>(static_cast<unsigned char>(specifier)) * 16U +
         static_cast<unsigned>(length);
}

// The conversion by its length modifier and character (its flags, width
// and precision left out).
constexpr void conversionOf(const Finding& f, Stop stop) {
  switch (key(f.specifier, f.lengthModifier)) {
    case key('d', LengthModifier::kNone):
      return conversion("%d", stop);
    case key('d', LengthModifier::kHH):
      return conversion("%hhd", stop);
    case key('d', LengthModifier::kH):
      return conversion("%hd", stop);
    case key('d', LengthModifier::kL):
      return conversion("%ld", stop);
    case key('d', LengthModifier::kLL):
      return conversion("%lld", stop);
    case key('d', LengthModifier::kQ):
      return conversion("%qd", stop);
    case key('d', LengthModifier::kJ):
      return conversion("%jd", stop);
    case key('d', LengthModifier::kZ):
      return conversion("%zd", stop);
    case key('d', LengthModifier::kT):
      return conversion("%td", stop);
    case key('d', LengthModifier::kBigL):
      return conversion("%Ld", stop);
    case key('i', LengthModifier::kNone):
      return conversion("%i", stop);
    case key('i', LengthModifier::kHH):
      return conversion("%hhi", stop);
    case key('i', LengthModifier::kH):
      return conversion("%hi", stop);
    case key('i', LengthModifier::kL):
      return conversion("%li", stop);
    case key('i', LengthModifier::kLL):
      return conversion("%lli", stop);
    case key('i', LengthModifier::kQ):
      return conversion("%qi", stop);
    case key('i', LengthModifier::kJ):
      return conversion("%ji", stop);
    case key('i', LengthModifier::kZ):
      return conversion("%zi", stop);
    case key('i', LengthModifier::kT):
      return conversion("%ti", stop);
    case key('i', LengthModifier::kBigL):
      return conversion("%Li", stop);
    case key('o', LengthModifier::kNone):
      return conversion("%o", stop);
    case key('o', LengthModifier::kHH):
      return conversion("%hho", stop);
    case key('o', LengthModifier::kH):
      return conversion("%ho", stop);
    case key('o', LengthModifier::kL):
      return conversion("%lo", stop);
    case key('o', LengthModifier::kLL):
      return conversion("%llo", stop);
    case key('o', LengthModifier::kQ):
      return conversion("%qo", stop);
    case key('o', LengthModifier::kJ):
      return conversion("%jo", stop);
    case key('o', LengthModifier::kZ):
      return conversion("%zo", stop);
    case key('o', LengthModifier::kT):
      return conversion("%to", stop);
    case key('o', LengthModifier::kBigL):
      return conversion("%Lo", stop);
    case key('u', LengthModifier::kNone):
      return conversion("%u", stop);
    case key('u', LengthModifier::kHH):
      return conversion("%hhu", stop);
    case key('u', LengthModifier::kH):
      return conversion("%hu", stop);
    case key('u', LengthModifier::kL):
      return conversion("%lu", stop);
    case key('u', LengthModifier::kLL):
      return conversion("%llu", stop);
    case key('u', LengthModifier::kQ):
      return conversion("%qu", stop);
    case key('u', LengthModifier::kJ):
      return conversion("%ju", stop);
    case key('u', LengthModifier::kZ):
      return conversion("%zu", stop);
    case key('u', LengthModifier::kT):
      return conversion("%tu", stop);
    case key('u', LengthModifier::kBigL):
      return conversion("%Lu", stop);
    case key('x', LengthModifier::kNone):
      return conversion("%x", stop);
    case key('x', LengthModifier::kHH):
      return conversion("%hhx", stop);
    case key('x', LengthModifier::kH):
      return conversion("%hx", stop);
    case key('x', LengthModifier::kL):
      return conversion("%lx", stop);
    case key('x', LengthModifier::kLL):
      return conversion("%llx", stop);
    case key('x', LengthModifier::kQ):
      return conversion("%qx", stop);
    case key('x', LengthModifier::kJ):
      return conversion("%jx", stop);
    case key('x', LengthModifier::kZ):
      return conversion("%zx", stop);
    case key('x', LengthModifier::kT):
      return conversion("%tx", stop);
    case key('x', LengthModifier::kBigL):
      return conversion("%Lx", stop);
    case key('X', LengthModifier::kNone):
      return conversion("%X", stop);
    case key('X', LengthModifier::kHH):
      return conversion("%hhX", stop);
    case key('X', LengthModifier::kH):
      return conversion("%hX", stop);
    case key('X', LengthModifier::kL):
      return conversion("%lX", stop);
    case key('X', LengthModifier::kLL):
      return conversion("%llX", stop);
    case key('X', LengthModifier::kQ):
      return conversion("%qX", stop);
    case key('X', LengthModifier::kJ):
      return conversion("%jX", stop);
    case key('X', LengthModifier::kZ):
      return conversion("%zX", stop);
    case key('X', LengthModifier::kT):
      return conversion("%tX", stop);
    case key('X', LengthModifier::kBigL):
      return conversion("%LX", stop);
    case key('f', LengthModifier::kNone):
      return conversion("%f", stop);
    case key('f', LengthModifier::kHH):
      return conversion("%hhf", stop);
    case key('f', LengthModifier::kH):
      return conversion("%hf", stop);
    case key('f', LengthModifier::kL):
      return conversion("%lf", stop);
    case key('f', LengthModifier::kLL):
      return conversion("%llf", stop);
    case key('f', LengthModifier::kQ):
      return conversion("%qf", stop);
    case key('f', LengthModifier::kJ):
      return conversion("%jf", stop);
    case key('f', LengthModifier::kZ):
      return conversion("%zf", stop);
    case key('f', LengthModifier::kT):
      return conversion("%tf", stop);
    case key('f', LengthModifier::kBigL):
      return conversion("%Lf", stop);
    case key('F', LengthModifier::kNone):
      return conversion("%F", stop);
    case key('F', LengthModifier::kHH):
      return conversion("%hhF", stop);
    case key('F', LengthModifier::kH):
      return conversion("%hF", stop);
    case key('F', LengthModifier::kL):
      return conversion("%lF", stop);
    case key('F', LengthModifier::kLL):
      return conversion("%llF", stop);
    case key('F', LengthModifier::kQ):
      return conversion("%qF", stop);
    case key('F', LengthModifier::kJ):
      return conversion("%jF", stop);
    case key('F', LengthModifier::kZ):
      return conversion("%zF", stop);
    case key('F', LengthModifier::kT):
      return conversion("%tF", stop);
    case key('F', LengthModifier::kBigL):
      return conversion("%LF", stop);
    case key('e', LengthModifier::kNone):
      return conversion("%e", stop);
    case key('e', LengthModifier::kHH):
      return conversion("%hhe", stop);
    case key('e', LengthModifier::kH):
      return conversion("%he", stop);
    case key('e', LengthModifier::kL):
      return conversion("%le", stop);
    case key('e', LengthModifier::kLL):
      return conversion("%lle", stop);
    case key('e', LengthModifier::kQ):
      return conversion("%qe", stop);
    case key('e', LengthModifier::kJ):
      return conversion("%je", stop);
    case key('e', LengthModifier::kZ):
      return conversion("%ze", stop);
    case key('e', LengthModifier::kT):
      return conversion("%te", stop);
    case key('e', LengthModifier::kBigL):
      return conversion("%Le", stop);
    case key('E', LengthModifier::kNone):
      return conversion("%E", stop);
    case key('E', LengthModifier::kHH):
      return conversion("%hhE", stop);
    case key('E', LengthModifier::kH):
      return conversion("%hE", stop);
    case key('E', LengthModifier::kL):
      return conversion("%lE", stop);
    case key('E', LengthModifier::kLL):
      return conversion("%llE", stop);
    case key('E', LengthModifier::kQ):
      return conversion("%qE", stop);
    case key('E', LengthModifier::kJ):
      return conversion("%jE", stop);
    case key('E', LengthModifier::kZ):
      return conversion("%zE", stop);
    case key('E', LengthModifier::kT):
      return conversion("%tE", stop);
    case key('E', LengthModifier::kBigL):
      return conversion("%LE", stop);
    case key('g', LengthModifier::kNone):
      return conversion("%g", stop);
    case key('g', LengthModifier::kHH):
      return conversion("%hhg", stop);
    case key('g', LengthModifier::kH):
      return conversion("%hg", stop);
    case key('g', LengthModifier::kL):
      return conversion("%lg", stop);
    case key('g', LengthModifier::kLL):
      return conversion("%llg", stop);
    case key('g', LengthModifier::kQ):
      return conversion("%qg", stop);
    case key('g', LengthModifier::kJ):
      return conversion("%jg", stop);
    case key('g', LengthModifier::kZ):
      return conversion("%zg", stop);
    case key('g', LengthModifier::kT):
      return conversion("%tg", stop);
    case key('g', LengthModifier::kBigL):
      return conversion("%Lg", stop);
    case key('G', LengthModifier::kNone):
      return conversion("%G", stop);
    case key('G', LengthModifier::kHH):
      return conversion("%hhG", stop);
    case key('G', LengthModifier::kH):
      return conversion("%hG", stop);
    case key('G', LengthModifier::kL):
      return conversion("%lG", stop);
    case key('G', LengthModifier::kLL):
      return conversion("%llG", stop);
    case key('G', LengthModifier::kQ):
      return conversion("%qG", stop);
    case key('G', LengthModifier::kJ):
      return conversion("%jG", stop);
    case key('G', LengthModifier::kZ):
      return conversion("%zG", stop);
    case key('G', LengthModifier::kT):
      return conversion("%tG", stop);
    case key('G', LengthModifier::kBigL):
      return conversion("%LG", stop);
    case key('a', LengthModifier::kNone):
      return conversion("%a", stop);
    case key('a', LengthModifier::kHH):
      return conversion("%hha", stop);
    case key('a', LengthModifier::kH):
      return conversion("%ha", stop);
    case key('a', LengthModifier::kL):
      return conversion("%la", stop);
    case key('a', LengthModifier::kLL):
      return conversion("%lla", stop);
    case key('a', LengthModifier::kQ):
      return conversion("%qa", stop);
    case key('a', LengthModifier::kJ):
      return conversion("%ja", stop);
    case key('a', LengthModifier::kZ):
      return conversion("%za", stop);
    case key('a', LengthModifier::kT):
      return conversion("%ta", stop);
    case key('a', LengthModifier::kBigL):
      return conversion("%La", stop);
    case key('A', LengthModifier::kNone):
      return conversion("%A", stop);
    case key('A', LengthModifier::kHH):
      return conversion("%hhA", stop);
    case key('A', LengthModifier::kH):
      return conversion("%hA", stop);
    case key('A', LengthModifier::kL):
      return conversion("%lA", stop);
    case key('A', LengthModifier::kLL):
      return conversion("%llA", stop);
    case key('A', LengthModifier::kQ):
      return conversion("%qA", stop);
    case key('A', LengthModifier::kJ):
      return conversion("%jA", stop);
    case key('A', LengthModifier::kZ):
      return conversion("%zA", stop);
    case key('A', LengthModifier::kT):
      return conversion("%tA", stop);
    case key('A', LengthModifier::kBigL):
      return conversion("%LA", stop);
    case key('c', LengthModifier::kNone):
      return conversion("%c", stop);
    case key('c', LengthModifier::kHH):
      return conversion("%hhc", stop);
    case key('c', LengthModifier::kH):
      return conversion("%hc", stop);
    case key('c', LengthModifier::kL):
      return conversion("%lc", stop);
    case key('c', LengthModifier::kLL):
      return conversion("%llc", stop);
    case key('c', LengthModifier::kQ):
      return conversion("%qc", stop);
    case key('c', LengthModifier::kJ):
      return conversion("%jc", stop);
    case key('c', LengthModifier::kZ):
      return conversion("%zc", stop);
    case key('c', LengthModifier::kT):
      return conversion("%tc", stop);
    case key('c', LengthModifier::kBigL):
      return conversion("%Lc", stop);
    case key('s', LengthModifier::kNone):
      return conversion("%s", stop);
    case key('s', LengthModifier::kHH):
      return conversion("%hhs", stop);
    case key('s', LengthModifier::kH):
      return conversion("%hs", stop);
    case key('s', LengthModifier::kL):
      return conversion("%ls", stop);
    case key('s', LengthModifier::kLL):
      return conversion("%lls", stop);
    case key('s', LengthModifier::kQ):
      return conversion("%qs", stop);
    case key('s', LengthModifier::kJ):
      return conversion("%js", stop);
    case key('s', LengthModifier::kZ):
      return conversion("%zs", stop);
    case key('s', LengthModifier::kT):
      return conversion("%ts", stop);
    case key('s', LengthModifier::kBigL):
      return conversion("%Ls", stop);
    case key('p', LengthModifier::kNone):
      return conversion("%p", stop);
    case key('p', LengthModifier::kHH):
      return conversion("%hhp", stop);
    case key('p', LengthModifier::kH):
      return conversion("%hp", stop);
    case key('p', LengthModifier::kL):
      return conversion("%lp", stop);
    case key('p', LengthModifier::kLL):
      return conversion("%llp", stop);
    case key('p', LengthModifier::kQ):
      return conversion("%qp", stop);
    case key('p', LengthModifier::kJ):
      return conversion("%jp", stop);
    case key('p', LengthModifier::kZ):
      return conversion("%zp", stop);
    case key('p', LengthModifier::kT):
      return conversion("%tp", stop);
    case key('p', LengthModifier::kBigL):
      return conversion("%Lp", stop);
    case key('C', LengthModifier::kNone):
      return conversion("%C", stop);
    case key('S', LengthModifier::kNone):
      return conversion("%S", stop);
    case key('n', LengthModifier::kNone):
      return conversion("%n", stop);
    case key('%', LengthModifier::kNone):
      return conversion("%%", stop);
    case key('m', LengthModifier::kNone):
      return conversion("%m", stop);
    default:
      return conversion("(see the format)", stop);
  }
}

// A Windows 'I' length: the standard form, certain for I64 and I32.
constexpr void windowsForm(const Finding& f, Stop stop) {
  if (f.fixLength == 0) return conversionOf(f, stop);  // glibc's 'I' flag
  switch (key(f.specifier, f.lengthModifier)) {
    case key('d', LengthModifier::kLL):
      return write_instead("%lld", stop);
    case key('d', LengthModifier::kNone):
      return write_instead("%d", stop);
    case key('d', LengthModifier::kZ):
      return perhaps("%zd", stop);
    case key('i', LengthModifier::kLL):
      return write_instead("%lli", stop);
    case key('i', LengthModifier::kNone):
      return write_instead("%i", stop);
    case key('i', LengthModifier::kZ):
      return perhaps("%zi", stop);
    case key('o', LengthModifier::kLL):
      return write_instead("%llo", stop);
    case key('o', LengthModifier::kNone):
      return write_instead("%o", stop);
    case key('o', LengthModifier::kZ):
      return perhaps("%zo", stop);
    case key('u', LengthModifier::kLL):
      return write_instead("%llu", stop);
    case key('u', LengthModifier::kNone):
      return write_instead("%u", stop);
    case key('u', LengthModifier::kZ):
      return perhaps("%zu", stop);
    case key('x', LengthModifier::kLL):
      return write_instead("%llx", stop);
    case key('x', LengthModifier::kNone):
      return write_instead("%x", stop);
    case key('x', LengthModifier::kZ):
      return perhaps("%zx", stop);
    case key('X', LengthModifier::kLL):
      return write_instead("%llX", stop);
    case key('X', LengthModifier::kNone):
      return write_instead("%X", stop);
    case key('X', LengthModifier::kZ):
      return perhaps("%zX", stop);
    default:
      return conversionOf(f, stop);
  }
}

constexpr void argument(std::size_t /*position*/, const Finding& f, Stop stop) {
  conversionOf(f, stop);
}

constexpr void atPosition(const Finding& f, Stop stop) {
  switch (f.argument) {
    case 1:
      return argument(1, f, stop);
    case 2:
      return argument(2, f, stop);
    case 3:
      return argument(3, f, stop);
    case 4:
      return argument(4, f, stop);
    case 5:
      return argument(5, f, stop);
    case 6:
      return argument(6, f, stop);
    case 7:
      return argument(7, f, stop);
    case 8:
      return argument(8, f, stop);
    case 9:
      return argument(9, f, stop);
    case 10:
      return argument(10, f, stop);
    case 11:
      return argument(11, f, stop);
    case 12:
      return argument(12, f, stop);
    default:
      return argument(f.argument, f, stop);
  }
}

// The type that a conversion takes, as a template argument.
template <template <class> class Function>
constexpr Stop forNeed(const Finding& f) {
  if (f.role != format_internal::Role::kValue) return Function<int>::call;
  switch (f.expected) {
    case Need::kInteger32:
      return Function<int>::call;
    case Need::kInteger64:
      return Function<long long>::call;
    case Need::kDouble:
      return Function<double>::call;
    case Need::kLongDouble:
      return Function<long double>::call;
    case Need::kCharPointer:
      return Function<const char*>::call;
    case Need::kWideCharPointer:
      return Function<const wchar_t*>::call;
    default:
      return Function<const void*>::call;
  }
}

template <class Expected>
struct Missing {
  static constexpr Stop call = &no_argument_left_for_this_conversion<Expected>;
};
template <class Given>
struct Mismatch {
  template <class Expected>
  struct With {
    static constexpr Stop call = &the_argument_does_not_match_its_conversion<Given, Expected>;
  };
};

// An argument that does not suit its conversion.
template <class Given>
constexpr void argument_of_type(const Finding& f) {
  switch (log_internal::ArgumentOf<Given>::value.kind) {
    case format_internal::ArgumentKind::kString:
      return atPosition(f, &the_argument_is_a_class_object_pass_c_str<Given>);
    case format_internal::ArgumentKind::kSmartPointer:
      return atPosition(f, &the_argument_is_a_class_object_pass_get<Given>);
    case format_internal::ArgumentKind::kClass:
      return atPosition(f, &the_argument_is_a_class_object_pass_a_number_pointer_or_text<Given>);
    case format_internal::ArgumentKind::kScopedEnum:
      return atPosition(f, &the_argument_is_a_scoped_enum_cast_it_to_an_integer<Given>);
    default:
      return atPosition(f, forNeed<Mismatch<Given>::template With>(f));
  }
}

// A conversion's own error, or a missing argument.
constexpr void conversionError(const Finding& f) {
  switch (f.problem) {
    case Problem::kMissingArgument:
      return atPosition(f, forNeed<Missing>(f));
    case Problem::kWindowsForm:
      return windowsForm(f, &windows_I_length_not_rewritten_by_the_channel);
    case Problem::kWritesMemory:
      return conversionOf(f, &percent_n_writes_to_memory_not_allowed_in_a_message);
    case Problem::kIncomplete:
      return conversion("(the format's end)", &the_format_ends_inside_a_conversion);
    case Problem::kLengthDoesNotApply:
      return conversionOf(f, &a_length_modifier_this_conversion_does_not_take);
    case Problem::kPercentWithOptions:
      return conversionOf(f, &a_percent_conversion_with_options_write_percent_percent);
    case Problem::kMisnumbered:
      return conversion("%n$", &number_every_conversion_from_1_without_a_gap);
    default:
      return conversion("(see the format)", &a_conversion_the_C_library_does_not_know);
  }
}

}  // namespace detail
}  // namespace format_error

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
    if (__builtin_constant_p(&format[0])) check(format, N - 1);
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
    ((++position == f.argument ? format_error::detail::argument_of_type<Arguments>(f) : void()),
     ...);
  }
};

template <class T>
struct Identity {
  using type = T;
};
template <class... Arguments>
using FormatOf = FormatString<typename Identity<Arguments>::type...>;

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
