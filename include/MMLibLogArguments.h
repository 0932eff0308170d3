// MMLibLogArguments.h: C++ types as the format dialect's arguments.
// SPDX-License-Identifier: MIT
//
// Both checks of the gate describe each argument type of a message call as
// the dialect does (MMLibFormatDialect.h), after the default promotions: the
// C++20 compile-time check (MMLibLogFormatCheck.h) and the run-time check of
// formats that are not literals (MMLibLogRuntimeCheck.h). Not for direct use;
// needs C++14, as the dialect does.
#ifndef MMLIB_MMLIBLOGARGUMENTS_H
#define MMLIB_MMLIBLOGARGUMENTS_H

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
#if defined(__cpp_char8_t)
template <>
struct ArgumentOf<char8_t> : IntegerArgument<char8_t> {};
#endif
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

// An argument's type as it passes through "...": a function as the pointer
// it decays to (the gate takes its arguments by reference, so a function's
// name arrives as a function type, which has no size).
template <class T, bool = IsConst<const T>::value>
struct Passed {
  using type = T;
};
template <class T>
struct Passed<T, false> {
  using type = T*;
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

// Whether a type is a pointer to a kind of char: a format that the
// compile-time check cannot read, and that the run-time check reads.
template <class T>
struct IsTextPointer {
  static constexpr bool value = false;
};
template <class T>
struct IsTextPointer<T*> {
  static constexpr bool value = ArgumentOf<T*>::value.kind == ArgumentKind::kCharPointer;
};
template <class T>
struct IsTextPointer<T* const> : IsTextPointer<T*> {};
template <>
struct IsTextPointer<decltype(nullptr)> {
  static constexpr bool value = true;
};

}  // namespace log_internal
}  // namespace mmlib

#endif  // MMLIB_MMLIBLOGARGUMENTS_H
