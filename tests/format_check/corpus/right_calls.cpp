// Right calls only: the checker finds nothing and exits with 0.
#include "MMDebug.h"

void rightCalls(MMDebug& channel, long long bytes) {
  channel.mmDebug(1, 0, "IO", "moved %I64d bytes", bytes);
  channel.DebugMM(1, 0, "DRV", "A12", "drive %s of %d", "D1", 3);
}
