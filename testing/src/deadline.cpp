#include "deadline.h"

#include <limits>

namespace mmlib {
namespace testing {
namespace kit {

long long deadlineAfter(long long timeoutMs) {
  using clock = std::chrono::steady_clock;
  const long long now = clock::now().time_since_epoch().count();
  if (timeoutMs <= 0) return now;
  constexpr long long ticksPerMs =
      std::chrono::duration_cast<clock::duration>(std::chrono::milliseconds(1)).count();
  // The whole milliseconds left before the clock's count overflows.
  const long long room = (std::numeric_limits<long long>::max() - now) / ticksPerMs;
  if (timeoutMs >= room) return kNever;
  return now + timeoutMs * ticksPerMs;
}

}  // namespace kit
}  // namespace testing
}  // namespace mmlib
