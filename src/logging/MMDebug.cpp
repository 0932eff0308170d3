// MMDebug.cpp: the debug channel: level gate, prefix texts, guarded hand-off to the platform.
// SPDX-License-Identifier: MIT
//
// Each public message method is a thin variadic shell: it calls
// getDebugLevel() before anything else and returns when the message is
// suppressed, so the suppressed path costs that call, a compare and the
// variadic prologue. Everything else lives in the non-inlined helpers below,
// whose stack frames (the 512-character prefix buffer among them) are only
// entered for messages that are written. The numeric and label DebugMM get
// their format on the stack; their helpers test it for null, so that the
// shell need not load it into a saved register before the gate.
#include "MMDebug.h"

#include <cxxabi.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <type_traits>

#include "internal/column_prefix.h"
#include "internal/column_width.h"
#include "internal/format_routines.h"

// The message methods are built without a stack protector
// (MMLIB_NO_STACK_PROTECTOR, internal/format_routines.h). Each holds a va_list, which
// -fstack-protector-strong treats as an array and would guard with a canary
// check on the suppressed path too; none holds a buffer. The helpers that
// own the prefix buffer keep their canary.

namespace {

using mmlib::logging_internal::ColumnWidth;
using mmlib::logging_internal::ET_snprintf;
using mmlib::logging_internal::fixI64d;
using mmlib::logging_internal::formatDecimal;
using mmlib::logging_internal::kPrefixCapacity;
using mmlib::logging_internal::loadColumnWidth;
using mmlib::logging_internal::PrefixText;
using mmlib::logging_internal::readsAsMinusOne;
using mmlib::logging_internal::widenColumn;

// The facility's "no identifier" tracking id.
constexpr long long kNoTrackingId = -123456;
constexpr ColumnWidth kInitialColumnWidth = 2;
constexpr ColumnWidth kLabelColumnWidth = 20;
constexpr char kMissingLabel[] = "N/A ";

// A caller-given tracking id is handed on when it is 0 or more.
long long trackingIdOrNone(long long trackingId) {
  return trackingId >= 0 ? trackingId : kNoTrackingId;
}

// Normalises the format and hands the message to the facility. Nothing thrown
// in here reaches the caller: a failed allocation or any exception of the
// facility drops the message, and the normalised copy is released on every
// path. The one exception let through is the unwinding of a cancelled thread,
// which must not be swallowed (the runtime would abort the process); the copy
// is released first.
//
// That unwinding carries no C++ object, so the handler's reference is bound to
// a null address: the runtime's documented way of naming it, never read here.
// UBSan's null check would abort on that binding, so it is off for this
// function alone.
__attribute__((noinline, no_sanitize("null"))) void handOff(MMDebug& channel, int level,
                                                            long long trackingId,
                                                            const char* prefix, const char* format,
                                                            va_list args) {
  char* fixed = nullptr;
  try {
    fixed = fixI64d(format);
    channel.handleMsgEventDebug_NEW(level, nullptr, 0, trackingId, prefix, fixed, args);
  } catch (abi::__forced_unwind&) {
    delete[] fixed;
    throw;
  } catch (...) {
  }
  delete[] fixed;
}

// mmDebug and mmError: the prefix "[tag]", cut to its first 510 characters.
__attribute__((noinline)) void emitTagged(MMDebug& channel, int level, long long trackingId,
                                          const char* tag, const char* format, va_list args) {
  char prefix[kPrefixCapacity];
  ET_snprintf(prefix, kPrefixCapacity - 1, "[%s]", tag != nullptr ? tag : "");
  prefix[kPrefixCapacity - 1] = '\0';
  handOff(channel, level, trackingId, prefix, format, args);
}

// DebugMM: composes " tag [column] " and, for a self-widening column
// (`width` not null), widens it before the message is handed off, so the
// width change stays even when the message is dropped.
__attribute__((noinline)) void emitColumn(MMDebug& channel, int level, long long trackingId,
                                          const char* tag, const char* column, std::size_t length,
                                          ColumnWidth* width, const char* format, va_list args) {
  PrefixText prefix;
  prefix.appendTagSegment(tag);
  if (width != nullptr) {
    prefix.appendColumnSegment(loadColumnWidth(*width), column, length);
    widenColumn(*width, length);
  } else {
    prefix.appendColumnSegment(kLabelColumnWidth, column, length);
  }
  handOff(channel, level, trackingId, prefix.c_str(), format, args);
}

__attribute__((noinline)) void emitNumber(MMDebug& channel, int level, long long trackingId,
                                          const char* tag, int number, ColumnWidth& width,
                                          const char* format, va_list args) {
  if (format == nullptr) return;
  char digits[12];
  std::size_t length = 0;
  if (number != -1) {
    length = formatDecimal(number, digits);
  } else {
    digits[0] = '\0';
  }
  emitColumn(channel, level, trackingId, tag, digits, length, &width, format, args);
}

// The identifier column: `idText`, or the empty text when it reads as -1.
__attribute__((noinline)) void emitIdText(MMDebug& channel, int level, const char* tag,
                                          const char* idText, ColumnWidth& width,
                                          const char* format, va_list args) {
  const bool empty = readsAsMinusOne(idText);
  emitColumn(channel, level, kNoTrackingId, tag, empty ? "" : idText,
             empty ? 0 : std::strlen(idText), &width, format, args);
}

// The label column, 20 wide: `label`, or "N/A " when it is null.
__attribute__((noinline)) void emitLabel(MMDebug& channel, int level, long long trackingId,
                                         const char* tag, const char* label, const char* format,
                                         va_list args) {
  if (format == nullptr) return;
  const char* column = label != nullptr ? label : kMissingLabel;
  emitColumn(channel, level, trackingId, tag, column, std::strlen(column), nullptr, format, args);
}

}  // namespace

MMDebug::MMDebug() : EvEvent(), numberWidth(kInitialColumnWidth), idTextWidth(kInitialColumnWidth) {
  // The header declares the widths without this file's types (it compiles
  // as C++98); they must be the 32-bit fields that column_width.h widens.
  static_assert(std::is_same<decltype(numberWidth), ColumnWidth>::value,
                "numberWidth is a field that column_width.h widens");
  static_assert(std::is_same<decltype(idTextWidth), ColumnWidth>::value,
                "idTextWidth is a field that column_width.h widens");
}

MMDebug::~MMDebug() = default;

int MMDebug::initialize2(EvDebugFileInstance* instance, const char* logName, long long value,
                         bool flag) {
  const unsigned int logId = EvDebug::getLogId(logName);
  const std::string text;
  return initialize(instance, logId, value, flag, text);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::mmdebug(int level, int, const char* format, ...) {
  if (getDebugLevel() < level || format == nullptr) return;
  va_list args;
  va_start(args, format);
  handOff(*this, level, kNoTrackingId, nullptr, format, args);
  va_end(args);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::mmdebug(int level, int, int, const char* format, ...) {
  if (getDebugLevel() < level || format == nullptr) return;
  va_list args;
  va_start(args, format);
  handOff(*this, level, kNoTrackingId, nullptr, format, args);
  va_end(args);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::mmerror(int level, int, const char* format, ...) {
  if (getDebugLevel() < level || format == nullptr) return;
  va_list args;
  va_start(args, format);
  handOff(*this, level, kNoTrackingId, nullptr, format, args);
  va_end(args);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::mmDebug(int level, int, const char* tag, const char* format, ...) {
  if (getDebugLevel() < level || format == nullptr) return;
  va_list args;
  va_start(args, format);
  emitTagged(*this, level, 0, tag, format, args);
  va_end(args);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::mmError(int level, int, const char* tag, const char* format, ...) {
  if (getDebugLevel() < level || format == nullptr) return;
  va_list args;
  va_start(args, format);
  emitTagged(*this, level, kNoTrackingId, tag, format, args);
  va_end(args);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::DebugMM(int level, int, const char* tag, const char* idText, const char* format,
                      ...) {
  if (getDebugLevel() < level || idText == nullptr || format == nullptr) return;
  va_list args;
  va_start(args, format);
  emitIdText(*this, level, tag, idText, idTextWidth, format, args);
  va_end(args);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::DebugMM(int level, int, const char* tag, long long trackingId, int number,
                      const char* format, ...) {
  if (getDebugLevel() < level) return;
  va_list args;
  va_start(args, format);
  emitNumber(*this, level, trackingIdOrNone(trackingId), tag, number, numberWidth, format, args);
  va_end(args);
}

MMLIB_NO_STACK_PROTECTOR
void MMDebug::DebugMM(int level, int, const char* tag, const char* label, long long trackingId,
                      const char* format, ...) {
  if (getDebugLevel() < level) return;
  va_list args;
  va_start(args, format);
  emitLabel(*this, level, trackingIdOrNone(trackingId), tag, label, format, args);
  va_end(args);
}
