// Copies of the store's records as the boundary hands them out: C views
// over C++ copies, made under the store's mutex and read by the program
// with none held.
#ifndef MMLIB_TESTING_SRC_RECORDS_H
#define MMLIB_TESTING_SRC_RECORDS_H

#include <cstddef>

#include "recording_state.h"

namespace mmlib {
namespace testing {
namespace kit {

// The records of `s`, its messages from `firstMessage` on. Called with the
// mutex held; throws std::bad_alloc.
const mmlib_testing_records* copyRecordsLocked(const State& s, std::size_t firstMessage);
void releaseRecords(const mmlib_testing_records* records);

}  // namespace kit
}  // namespace testing
}  // namespace mmlib

#endif  // MMLIB_TESTING_SRC_RECORDS_H
