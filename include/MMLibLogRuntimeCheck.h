// MMLibLogRuntimeCheck.h: the gate's run-time check of formats that are not literals.
// SPDX-License-Identifier: MIT
//
// MMLibLogInternal.h includes it from C++14 on (unless
// MMLIB_LOG_NO_RUNTIME_FORMAT_CHECK is defined); it is not meant to be
// included on its own.
//
// A statement of the gate that passes the channel's level hands its message
// to the function of the method's name in mmlib::log_runtime_check below, in
// place of the method. Those functions mirror the message methods of
// MMDebug, each overload with its own parameters, so that overload
// resolution picks the same one as for the direct call. Their format is a
// template parameter, so its type tells how it was written:
// - an array of const char (a string literal, a constexpr array): the
//   compiler checks it (the C++20 check, -Wformat), so it goes to the method
//   as the direct call hands it, and nothing is read at run time;
// - a pointer, or an array of char that may have been written at run time:
//   the dialect reads it against the types of the arguments that follow,
//   only now that the message is emitted. When it suits them, the method
//   gets the direct call's arguments; when the compile-time check would stop
//   on it, the method gets, at the same level and with the same tag and
//   column, a text of its own instead ("%s" and a bounded stack buffer): the
//   problem in the dialect's words and the format as written, which thus
//   reads none of the caller's arguments.
// Nothing here allocates or throws; an exception from the method itself
// reaches the caller, as from the direct call.
#ifndef MMLIB_MMLIBLOGRUNTIMECHECK_H
#define MMLIB_MMLIBLOGRUNTIMECHECK_H

#if __cplusplus < 201402L
#error "MMLibLogRuntimeCheck.h is the C++14 part of MMLibLog.h: include MMLibLog.h"
#endif

#include <cstddef>

#include "MMLibFormatDialect.h"
#include "MMLibLogArguments.h"

// The methods are handed formats that are parameters here: the caller's own
// call was checked (and warned about) where the macro stands.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC system_header
#endif
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#pragma clang diagnostic ignored "-Wformat-security"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif

namespace mmlib {
namespace log_internal {

// ---------------------------------------------------------------------------
// The argument types, spelled for the problem's text.

template <class T>
struct SpelledType {
  static constexpr const char* value = "";
};
template <class T>
struct SpelledType<const T> : SpelledType<T> {};
template <class T>
struct SpelledType<volatile T> : SpelledType<T> {};
template <class T>
struct SpelledType<const volatile T> : SpelledType<T> {};
template <class T, std::size_t N>
struct SpelledType<T[N]> : SpelledType<T*> {};
#define MMLIB_LOG_SPELLED_TYPE_(type, spelling)    \
  template <>                                      \
  struct SpelledType<type> {                       \
    static constexpr const char* value = spelling; \
  };
MMLIB_LOG_SPELLED_TYPE_(bool, "bool")
MMLIB_LOG_SPELLED_TYPE_(char, "char")
MMLIB_LOG_SPELLED_TYPE_(signed char, "signed char")
MMLIB_LOG_SPELLED_TYPE_(unsigned char, "unsigned char")
MMLIB_LOG_SPELLED_TYPE_(wchar_t, "wchar_t")
MMLIB_LOG_SPELLED_TYPE_(short, "short")
MMLIB_LOG_SPELLED_TYPE_(unsigned short, "unsigned short")
MMLIB_LOG_SPELLED_TYPE_(int, "int")
MMLIB_LOG_SPELLED_TYPE_(unsigned int, "unsigned int")
MMLIB_LOG_SPELLED_TYPE_(long, "long")
MMLIB_LOG_SPELLED_TYPE_(unsigned long, "unsigned long")
MMLIB_LOG_SPELLED_TYPE_(long long, "long long")
MMLIB_LOG_SPELLED_TYPE_(unsigned long long, "unsigned long long")
MMLIB_LOG_SPELLED_TYPE_(float, "float")
MMLIB_LOG_SPELLED_TYPE_(double, "double")
MMLIB_LOG_SPELLED_TYPE_(long double, "long double")
MMLIB_LOG_SPELLED_TYPE_(decltype(nullptr), "nullptr_t")
MMLIB_LOG_SPELLED_TYPE_(char*, "char*")
MMLIB_LOG_SPELLED_TYPE_(const char*, "const char*")
MMLIB_LOG_SPELLED_TYPE_(wchar_t*, "wchar_t*")
MMLIB_LOG_SPELLED_TYPE_(const wchar_t*, "const wchar_t*")
MMLIB_LOG_SPELLED_TYPE_(void*, "void*")
MMLIB_LOG_SPELLED_TYPE_(const void*, "const void*")
#undef MMLIB_LOG_SPELLED_TYPE_

// Any other type by what the dialect makes of it.
constexpr const char* spelledKind(format_internal::ArgumentKind kind) {
  using format_internal::ArgumentKind;
  switch (kind) {
    case ArgumentKind::kInteger:
      return "an integer type";
    case ArgumentKind::kObjectPointer:
    case ArgumentKind::kCharPointer:
    case ArgumentKind::kWideCharPointer:
      return "a pointer";
    case ArgumentKind::kScopedEnum:
      return "a scoped enumeration";
    case ArgumentKind::kString:
    case ArgumentKind::kSmartPointer:
    case ArgumentKind::kClass:
      return "a class";
    default:
      return "a function or member pointer";
  }
}

template <class T>
constexpr format_internal::Argument runtimeArgument() {
  return format_internal::Argument{ArgumentOf<T>::value.kind, ArgumentOf<T>::value.size,
                                   *SpelledType<T>::value != '\0'
                                       ? SpelledType<T>::value
                                       : spelledKind(ArgumentOf<T>::value.kind)};
}

// A call's arguments as the dialect reads them (one more, so that a call
// without any has an array too).
template <class... Arguments>
struct RuntimeArguments {
  static constexpr format_internal::Argument kList[sizeof...(Arguments) + 1] = {
      runtimeArgument<typename Passed<Arguments>::type>()...,
      format_internal::Argument{format_internal::ArgumentKind::kOther, 0, ""}};
};
// Its definition, which C++14 needs for the array's address (C++17's
// static constexpr members are inline).
#if __cplusplus < 201703L
template <class... Arguments>
constexpr format_internal::Argument RuntimeArguments<Arguments...>::kList[sizeof...(Arguments) + 1];
#endif

// ---------------------------------------------------------------------------
// Which formats are read at run time.

template <class T>
struct WithoutReference {
  using type = T;
};
template <class T>
struct WithoutReference<T&> {
  using type = T;
};
template <class T>
struct WithoutReference<T&&> {
  using type = T;
};

// The formats the methods take: a pointer to a kind of char (nullptr
// included), or an array of char.
template <class Format>
struct IsFormat {
  static constexpr bool value = IsTextPointer<Format>::value;
};
template <std::size_t N>
struct IsFormat<char[N]> {
  static constexpr bool value = true;
};
template <std::size_t N>
struct IsFormat<const char[N]> {
  static constexpr bool value = true;
};

template <bool Condition>
struct EnableIf {};
template <>
struct EnableIf<true> {
  using type = int;
};
// The format parameter is a forwarding reference, so that a string literal
// (an lvalue of const char[N]) and a char buffer keep their types apart.
template <class Format>
using IfFormat = typename EnableIf<IsFormat<typename WithoutReference<Format>::type>::value>::type;

// An array of const char is the compiler's to check; anything else is read
// here.
template <class Format>
struct IsReadAtRunTime {
  static constexpr bool value = true;
};
template <std::size_t N>
struct IsReadAtRunTime<const char (&)[N]> {
  static constexpr bool value = false;
};

template <bool ReadAtRunTime>
struct ReadAt {};

// ---------------------------------------------------------------------------
// The text that replaces a message whose format does not suit its arguments.

constexpr std::size_t kReplacementCapacity = 512;

// Writes into a bounded buffer, cut at its end, always NUL-terminated.
class ReplacementWriter {
 public:
  explicit ReplacementWriter(char (&out)[kReplacementCapacity]) : out_(out), used_(0) {
    out_[0] = '\0';
  }
  void put(const char* text) {
    while (*text != '\0' && used_ + 1 < kReplacementCapacity) out_[used_++] = *text++;
    out_[used_] = '\0';
  }
  // The rest of the buffer, for a writer that fills it itself.
  char* rest() { return out_ + used_; }
  std::size_t room() const { return kReplacementCapacity - used_; }
  void wrote(std::size_t length) { used_ += length; }
  // The caller's text, cut with "..." where the buffer ends.
  void putCut(const char* text, std::size_t length, std::size_t reserve) {
    const std::size_t fits = room() > reserve + 1 ? room() - reserve - 1 : 0;
    if (length <= fits) {
      for (std::size_t i = 0; i < length; ++i) out_[used_++] = text[i];
    } else {
      for (std::size_t i = 0; i + 3 < fits; ++i) out_[used_++] = text[i];
      put("...");
    }
    out_[used_] = '\0';
  }

 private:
  char* out_;
  std::size_t used_;
};

// The problem in the dialect's words, then the format as written: e.g.
//   format error: argument 1 of '%s': 'int' is not a pointer to char
//   (const char*); format "drive %s ready"
inline void writeReplacement(const char* format, std::size_t length,
                             const format_internal::Finding& finding,
                             char (&out)[kReplacementCapacity]) noexcept {
  ReplacementWriter w(out);
  w.put("format error: ");
  // Room kept for at least the start of the format.
  constexpr std::size_t kKeptForFormat = 64;
  char problem[kReplacementCapacity - kKeptForFormat] = {};
  format_internal::writeMessage(format, length, finding, problem, sizeof problem);
  w.put(problem);
  w.put("; format \"");
  w.putCut(format, length, 1);
  w.put("\"");
}

#if defined(__GNUC__) || defined(__clang__)
#define MMLIB_LOG_OUT_OF_LINE_ __attribute__((noinline))
#define MMLIB_LOG_COLD_ __attribute__((noinline, cold))
#else
#define MMLIB_LOG_OUT_OF_LINE_
#define MMLIB_LOG_COLD_
#endif

// A format that the quick reading did not settle: the dialect's full
// reading.
template <class... Arguments>
MMLIB_LOG_COLD_ bool suitsOnTheFullReading(const char* format) noexcept {
  return format_internal::firstError(format, __builtin_strlen(format),
                                     RuntimeArguments<Arguments...>::kList, sizeof...(Arguments))
             .problem == format_internal::Problem::kNone;
}

// Whether a format suits the arguments: the dialect's warnings do not stop
// it, as they do not stop the compile-time check. A null format goes to the
// method, which drops it. Out of line, as the method is, so that the
// statement's suppressed path keeps the code it has without the check.
template <class... Arguments>
MMLIB_LOG_OUT_OF_LINE_ bool suits(ReadAt<true>, const char* format) noexcept {
  return format == nullptr ||
         format_internal::plainlySound(format, __builtin_strlen(format),
                                       RuntimeArguments<Arguments...>::kList,
                                       sizeof...(Arguments)) ||
         suitsOnTheFullReading<Arguments...>(format);
}
// A format the compiler checks.
template <class... Arguments>
constexpr bool suits(ReadAt<false>, const char*) noexcept {
  return true;
}

// Hands `replaced` the text that stands for a message whose format does not
// suit its arguments. An exception of the method's own level call reaches
// the caller, as from the direct call.
template <class... Arguments, class Replaced>
MMLIB_LOG_COLD_ void replace(ReadAt<true>, const char* format, const Replaced& replaced) {
  const std::size_t length = __builtin_strlen(format);
  const format_internal::Finding finding = format_internal::firstError(
      format, length, RuntimeArguments<Arguments...>::kList, sizeof...(Arguments));
  char text[kReplacementCapacity];
  writeReplacement(format, length, finding, text);
  replaced(static_cast<const char*>(text));
}
template <class... Arguments, class Replaced>
void replace(ReadAt<false>, const char*, const Replaced&) {}

#undef MMLIB_LOG_COLD_
#undef MMLIB_LOG_OUT_OF_LINE_

}  // namespace log_internal

// The message methods of MMDebug, each overload with its parameters: the
// gate's call of an emitted message. A format written as an array of const
// char goes straight to the method; any other is checked first.
namespace log_runtime_check {

using log_internal::IfFormat;
using log_internal::IsReadAtRunTime;

// Each function below states its method's leading parameters once, in
// MMLIB_LOG_RUNTIME_CALL_: the method's call with the caller's format and
// arguments when the format suits them, else with "%s" and the replacement.
#define MMLIB_LOG_RUNTIME_CALL_(method, ...)                         \
  using Read = log_internal::ReadAt<IsReadAtRunTime<Format>::value>; \
  if (log_internal::suits<Arguments...>(Read{}, format)) {           \
    return channel.method(__VA_ARGS__, format, arguments...);        \
  }                                                                  \
  log_internal::replace<Arguments...>(                               \
      Read{}, format, [&](const char* text) { channel.method(__VA_ARGS__, "%s", text); })

template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void mmdebug(Channel& channel, int level, int a, Format&& format, const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(mmdebug, level, a);
}
template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void mmdebug(Channel& channel, int level, int a, int b, Format&& format,
             const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(mmdebug, level, a, b);
}
template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void mmerror(Channel& channel, int level, int a, Format&& format, const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(mmerror, level, a);
}
template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void mmDebug(Channel& channel, int level, int a, const char* tag, Format&& format,
             const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(mmDebug, level, a, tag);
}
template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void mmError(Channel& channel, int level, int a, const char* tag, Format&& format,
             const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(mmError, level, a, tag);
}
template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void DebugMM(Channel& channel, int level, int a, const char* tag, const char* idText,
             Format&& format, const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(DebugMM, level, a, tag, idText);
}
template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void DebugMM(Channel& channel, int level, int a, const char* tag, long long trackingId, int number,
             Format&& format, const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(DebugMM, level, a, tag, trackingId, number);
}
template <class Channel, class Format, class... Arguments, IfFormat<Format> = 0>
void DebugMM(Channel& channel, int level, int a, const char* tag, const char* label,
             long long trackingId, Format&& format, const Arguments&... arguments) {
  MMLIB_LOG_RUNTIME_CALL_(DebugMM, level, a, tag, label, trackingId);
}

#undef MMLIB_LOG_RUNTIME_CALL_

}  // namespace log_runtime_check
}  // namespace mmlib

#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#endif  // MMLIB_MMLIBLOGRUNTIMECHECK_H
