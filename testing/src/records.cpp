/*
 * Takes a snapshot of the store that can be read without its lock. The records are copied into
 * vectors first, then plain C views are built that point into those copies. One object owns both,
 * and the caller sees only its C base part, valid until it is passed to releaseRecords(). The
 * caller holds the mutex throughout, so all the lists show the same moment.
 */
#include "records.h"

#include <memory>
#include <vector>

namespace mmlib {
namespace testing {
namespace kit {

namespace {

struct Copy : mmlib_testing_records {
  std::vector<MessageRecord> messageRecords;
  std::vector<LogIdRecord> logIdRecords;
  std::vector<InitializeRecord> initializeRecords;
  std::vector<const char*> callNames;
  std::vector<mmlib_testing_message> messageViews;
  std::vector<mmlib_testing_log_id_lookup> lookupViews;
  std::vector<mmlib_testing_initialization> initializationViews;
};

mmlib_testing_text view(const std::string& text) { return {text.c_str(), text.size()}; }

}  // namespace

const mmlib_testing_records* copyRecordsLocked(const State& s, std::size_t firstMessage) {
  auto copy = std::make_unique<Copy>();
  // A start past the end gives no messages; with 5 stored, 3 copies the last two. The other lists
  // are copied whole whatever the start.
  if (firstMessage < s.messages.size()) {
    copy->messageRecords.assign(s.messages.begin() + static_cast<std::ptrdiff_t>(firstMessage),
                                s.messages.end());
  }
  copy->logIdRecords = s.logIdCalls;
  copy->initializeRecords = s.initializeCalls;
  copy->callNames = s.callOrder;

  // Views are built only once the record vectors are complete, because they point into the strings
  // and growth would move those.
  for (const MessageRecord& m : copy->messageRecords) {
    copy->messageViews.push_back({m.channel, m.level, m.code, m.trackingId, m.textPointer,
                                  m.prefixPointer, m.formatPointer, view(m.prefix), view(m.format),
                                  view(m.message)});
  }
  for (const LogIdRecord& l : copy->logIdRecords) {
    copy->lookupViews.push_back({l.namePointer, view(l.name), l.logId});
  }
  for (const InitializeRecord& i : copy->initializeRecords) {
    copy->initializationViews.push_back(
        {i.channel, i.instance, i.logId, i.value, i.flag ? 1 : 0, view(i.text)});
  }
  copy->messageCount = copy->messageViews.size();
  copy->messages = copy->messageViews.data();
  copy->lookupCount = copy->lookupViews.size();
  copy->lookups = copy->lookupViews.data();
  copy->initializationCount = copy->initializationViews.size();
  copy->initializations = copy->initializationViews.data();
  copy->callCount = copy->callNames.size();
  copy->calls = copy->callNames.data();
  return copy.release();
}

void releaseRecords(const mmlib_testing_records* records) {
  // The cast back to Copy is what frees the vectors along with the views; the pointer must come
  // from copyRecordsLocked() or be null.
  delete static_cast<const Copy*>(records);
}

}  // namespace kit
}  // namespace testing
}  // namespace mmlib
