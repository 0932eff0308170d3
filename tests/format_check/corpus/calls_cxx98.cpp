// Message calls of a C++98 unit, right and wrong. Each call's expected
// findings stand beside it: "expect(kind): severity: text" (several joined
// by "||"), or "expect-none(kind)" for a right call; "fix: text" is what
// --fix leaves on the line. The kinds group the lines of the comparison
// table (compare.sh).
#include <stddef.h>
#include <stdint.h>

#include "MMDebug.h"
#include "windows_formats.h"

enum DriveState { kDriveIdle, kDriveBusy };

// A macro of the caller's own: findings stand where it is used.
#define DRIVE_LOG(format, value) \
  channel.mmDebug(2, 0, "DRV", format, value)

void everyOverload(MMDebug& channel) {
  channel.mmdebug(1, 0, "plain %d", 1);  // expect-none(right)
  channel.mmdebug(1, 0, 0, "plain %s", "text");  // expect-none(right)
  channel.mmerror(1, 0, "error %u", 2u);  // expect-none(right)
  channel.mmDebug(1, 0, "TAG", "tagged %ld", 3L);  // expect-none(right)
  channel.mmError(1, 0, "TAG", "tagged %c", 'x');  // expect-none(right)
  channel.DebugMM(1, 0, "TAG", "A12", "id %p", static_cast<void*>(0));  // expect-none(right)
  channel.DebugMM(1, 0, "TAG", 5LL, 7, "number %lld", 5LL);  // expect-none(right)
  channel.DebugMM(1, 0, "TAG", "label", 5LL, "label %.2f", 1.5);  // expect-none(right)

  channel.mmdebug(1, 0, "plain %d", "text");  // expect(wrong-type): 37: error: argument 1 of '%d'
  channel.mmdebug(1, 0, 0, "plain %s", 1);  // expect(wrong-type): 40: error: argument 1 of '%s'
  channel.mmerror(1, 0, "error %s");  // expect(missing): 32: error: argument 1 of '%s': missing
  channel.mmDebug(1, 0, "TAG", "tagged %lld", 1);  // expect(int-for-64): 47: error: argument 1 of '%lld'
  channel.mmError(1, 0, "TAG", "tagged %d", 1.5);  // expect(wrong-type): 45: error: argument 1 of '%d'
  channel.DebugMM(1, 0, "TAG", "A12", "id %s", 42);  // expect(wrong-type): 48: error: argument 1 of '%s'
  channel.DebugMM(1, 0, "TAG", 5LL, 7, "number %d", 5LL);  // expect(wrong-type): 53: error: argument 1 of '%d'
  channel.DebugMM(1, 0, "TAG", "label", 5LL, "label %f", 1);  // expect(wrong-type): 58: error: argument 1 of '%f'
}

void throughPointersAndMacros(MMDebug* pointer, MMDebug& channel) {
  MMDebug& reference = *pointer;
  pointer->mmDebug(1, 0, "PTR", "slot %d", 4);  // expect-none(right)
  pointer->mmDebug(1, 0, "PTR", "slot %d", "four");  // expect(wrong-type): 44: error: argument 1 of '%d'
  reference.mmError(1, 0, "REF", "drive %s", "D1");  // expect-none(right)
  reference.mmError(1, 0, "REF", "drive %s", 1);  // expect(wrong-type): 46: error: argument 1 of '%s'
  DRIVE_LOG("drive %d online", 3);  // expect-none(right)
  DRIVE_LOG("drive %s online", 3);  // expect(wrong-type): 32: error: argument 1 of '%s'
  channel.mmdebug(1, 0, "moved %d " "of %s", 1, "all");  // expect-none(right)
  channel.mmdebug(1, 0, "moved %d " "of %d", 1, "all");  // expect(wrong-type): 49: error: argument 2 of '%d'
}

void windowsForms(MMDebug& channel, long long bytes, int count, int64_t offset) {
  channel.mmDebug(1, 0, "IO", "moved %I64d bytes", bytes);  // expect-none(right-i64d)
  channel.mmDebug(1, 0, "IO", "moved %I64d bytes", offset);  // expect-none(right-i64d)
  channel.mmDebug(1, 0, "IO", "moved %I64d bytes", count);  // expect(int-for-64): 52: error: argument 1 of '%lld' (written '%I64d')
  channel.mmDebug(1, 0, "IO", "moved %" MM_PRId64 " bytes", bytes);  // expect-none(right-i64d)
  channel.mmDebug(1, 0, "IO", "moved %I64u bytes", bytes);  // expect(i-form): 38: error: '%I64u' // fix: "moved %llu bytes"
  channel.mmDebug(1, 0, "IO", "at %I64x", bytes);  // expect(i-form): 35: error: '%I64x' // fix: "at %llx"
  channel.mmDebug(1, 0, "IO", "at %I64X", bytes);  // expect(i-form): 35: error: '%I64X' // fix: "at %llX"
  channel.mmDebug(1, 0, "IO", "mode %I64o", bytes);  // expect(i-form): 37: error: '%I64o' // fix: "mode %llo"
  channel.mmDebug(1, 0, "IO", "moved %I64i", bytes);  // expect(i-form): 38: error: '%I64i' // fix: "moved %lli"
  channel.mmDebug(1, 0, "IO", "count %I32d", count);  // expect(i-form): 38: error: '%I32d' // fix: "count %d"
  channel.mmDebug(1, 0, "IO", "size %Iu", sizeof(bytes));  // expect(i-form): 37: error: '%Iu'
  channel.mmDebug(1, 0, "IO", "moved %" MM_PRIu64 " bytes", bytes);  // expect(i-form-macro): 38: error: '%I64u'
  channel.mmDebug(1, 0, "IO", "at %" MM_PRIx64, bytes);  // expect(i-form-macro): 35: error: '%I64x'
}

void promotionsAndSizes(MMDebug& channel, char c, short s, bool b, float f, int64_t big,
                        uint64_t ubig, size_t n) {
  DriveState state = kDriveBusy;
  channel.mmdebug(1, 0, "%d %d %d %d", c, s, b, state);  // expect-none(promotion)
  channel.mmdebug(1, 0, "%hd %hhd %c", s, c, c);  // expect-none(promotion)
  channel.mmdebug(1, 0, "%f %e %g", f, f, 2.0);  // expect-none(promotion)
  channel.mmdebug(1, 0, "%lld %ld %llu %zu", big, big, ubig, n);  // expect-none(int64)
  channel.mmdebug(1, 0, "%s", c);  // expect(wrong-type): 31: error: argument 1 of '%s'
  channel.mmdebug(1, 0, "%d", f);  // expect(wrong-type): 31: error: argument 1 of '%d'
  channel.mmdebug(1, 0, "%d", big);  // expect(int-for-64): 31: error: argument 1 of '%d'
  channel.mmdebug(1, 0, "%u", ubig);  // expect(int-for-64): 31: error: argument 1 of '%u'
  channel.mmdebug(1, 0, "%*d", 5, 1);  // expect-none(right)
  channel.mmdebug(1, 0, "%*d", n, 1);  // expect(wrong-type): 32: error: argument 1 (the field width '*')
}

void countsAndConversions(MMDebug& channel, int written) {
  channel.mmdebug(1, 0, "wrote%n", &written);  // expect(percent-n): 31: error: '%n'
  channel.mmdebug(1, 0, "%d of %d", 1);  // expect(missing): 32: error: argument 2 of '%d': missing
  channel.mmdebug(1, 0, "%d", 1, 2);  // expect(extra): 34: warning: argument 2 ('int') is not used
  channel.mmdebug(1, 0, "%w");  // expect(unknown): 26: error: '%w'
  channel.mmdebug(1, 0, "100%% done");  // expect-none(right)
}

// Formats that are not literals at the call (formats_not_literal.cpp has
// the rest): a lone run-time format, a C++98 constant read as its literal.
static const char* const kSlotFormat = "slot %d";

void runTimeFormats(MMDebug& channel, const char* label, int slot) {
  channel.mmDebug(1, 0, "RUN", label);  // expect(lone): 32: error: the format is not a string literal // fix: channel.mmDebug(1, 0, "RUN", "%s", label);
  channel.mmDebug(1, 0, "RUN", kSlotFormat, slot);  // expect-none(constant)
  channel.mmDebug(1, 0, "RUN", kSlotFormat, label);  // expect(constant): 45: error: argument 1 of '%d'
}
