// Where findings stand when the format or the call is not written on one plain line: a
// format spelled by a macro, a conversion spelled by an escape, a call over several lines, a
// line indented by tabs. Expectations as in calls_cxx98.cpp.
#include "MMDebug.h"

#define MOVED_FORMAT "moved %I64u"
#define MOVED_HEAD "moved %d"
#define MOVED_CONVERSION "%I64u"

void placed(MMDebug& channel, long long bytes, int count) {
  // The conversion has no place of its own: the finding stands where the format starts.
  channel.mmDebug(1, 0, "POS", MOVED_FORMAT, bytes);  // expect(macro-format): 32: error: '%I64u'
  channel.mmDebug(1, 0, "POS", "moved \x25I64u", bytes);  // expect(escaped-conversion): 32: error: '%I64u'
  // A conversion that one macro of the format spells stands where that macro is used, as
  // clang places it.
  channel.mmDebug(1, 0, "POS", "moved " MOVED_CONVERSION " bytes", bytes);  // expect(macro-conversion): 41: error: '%I64u'
  // After an escape, the conversion is placed again.
  channel.mmDebug(1, 0, "POS", "\tmoved %I64u", bytes);  // expect(after-escape): 41: error: '%I64u' // fix: "\tmoved %llu"
  channel.mmDebug(1, 0, "POS", "\0610 moved %I64u", bytes);  // expect(after-escape): 45: error: '%I64u' // fix: "\0610 moved %llu"
  // So is what follows the format's last macro.
  channel.mmDebug(1, 0, "POS", MOVED_HEAD " of %I64u", count, bytes);  // expect(after-macro): 48: error: '%I64u' // fix: MOVED_HEAD " of %llu"
  // A call over several lines: each finding on the line of what it is about.
  channel.mmDebug(1, 0, "POS", "count %s of %d",  // expect(multi-line): 45: error: argument 2 of '%d': missing
                  count);  // expect(multi-line): 19: error: argument 1 of '%s'
	channel.mmDebug(1, 0, "POS", "count %s", count);  // expect(tab-indented): 43: error: argument 1 of '%s'
}
