// Message calls of a C++17 unit, right and wrong: the gate's macros, class
// objects passed to "..." (g++ compiles them, clang refuses them). The
// expectations are written as in calls_cxx98.cpp.
#include <cinttypes>
#include <cstdint>
#include <memory>
#include <string>

#include "MMDebug.h"
#include "MMLibLog.h"
#include "windows_formats.h"

// A caller's macro around the gate.
#define SLOT_LOG(level, ...) MMLIB_LOG(channel, mmDebug, level, 0, "SLT", __VA_ARGS__)

void gated(MMDebug& channel, long long bytes, int count) {
  MMLIB_LOG(channel, mmDebug, 2, 0, "LIB", "online with %d drives", count);  // expect-none(right)
  MMLIB_LOG(channel, mmDebug, 2, 0, "LIB", "online with %s drives", count);  // expect(wrong-type): 69: error: argument 1 of '%s'
  MMLIB_LOG(channel, DebugMM, 2, 0, "DRV", 5LL, 7, "moved %I64d", bytes);  // expect-none(right-i64d)
  MMLIB_LOG(channel, DebugMM, 2, 0, "DRV", 5LL, 7, "moved %I64d", count);  // expect(int-for-64): 67: error: argument 1 of '%lld' (written '%I64d')
  MMLIB_LOG(channel, mmError, 2, 0, "LIB", "moved %I64u", bytes);  // expect(i-form): 51: error: '%I64u' // fix: "moved %llu"
  MMLIB_LOG_EVERY_N(10, channel, mmdebug, 2, 0, "pass %d", count);  // expect-none(right)
  MMLIB_LOG_EVERY_N(10, channel, mmdebug, 2, 0, "pass %d of %d", count);  // expect(missing): 61: error: argument 2 of '%d': missing
  MMLIB_LOG_FIRST_N(3, channel, mmerror, 2, 0, "first %u", 3u);  // expect-none(right)
  MMLIB_LOG_FIRST_N(3, channel, mmerror, 2, 0, "first %u", 3u, 4u);  // expect(extra): 64: warning: argument 2 ('unsigned int') is not used
  MMLIB_LOG_EVERY_SEC(1.0, channel, mmdebug, 0, 0, "tick %f", 0.5);  // expect-none(right)
  MMLIB_LOG_EVERY_SEC(1.0, channel, mmdebug, 0, 0, "tick %n", &count);  // expect(percent-n): 58: error: '%n'
  SLOT_LOG(3, "slot %d", count);  // expect-none(right)
  SLOT_LOG(3, "slot %" MM_PRIu64, bytes);  // expect(i-form-macro): 21: error: '%I64u'
}

void classObjects(MMDebug& channel, const std::string& name, std::unique_ptr<int> owned,
                  std::shared_ptr<int> shared) {
  channel.mmDebug(1, 0, "OBJ", "name %s", name.c_str());  // expect-none(right)
  channel.mmDebug(1, 0, "OBJ", "name %s", name);  // expect(class): 43: error: pass .c_str()
  channel.mmDebug(1, 0, "OBJ", "at %p", owned.get());  // expect-none(right)
  channel.mmDebug(1, 0, "OBJ", "at %p", shared);  // expect(class): 41: error: pass .get()
  channel.mmDebug(1, 0, "OBJ", "at %p", nullptr);  // expect-none(right)
}

void standardMacros(MMDebug& channel, std::int64_t offset, std::uint64_t size) {
  channel.mmDebug(1, 0, "IO", "at %" PRId64 " of %" PRIu64, offset, size);  // expect-none(int64)
  channel.mmDebug(1, 0, "IO", "at %" PRId64, static_cast<int>(offset));  // expect(int-for-64): 46: error: argument 1 of '%ld'
}
