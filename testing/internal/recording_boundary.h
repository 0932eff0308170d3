// The kit's second table, for libMMLib's own tests and fuzzers: the controls
// of recording_platform.h beyond the public Recorder's. C types only, like
// MMLibTestingBoundary.h, so that a test built in any mode of the C++
// library reads them right. Not installed.
#ifndef MMLIB_TESTING_INTERNAL_RECORDING_BOUNDARY_H
#define MMLIB_TESTING_INTERNAL_RECORDING_BOUNDARY_H

#include <stddef.h>

#include "MMLibTestingBoundary.h"

#define MMLIB_TESTING_KIT_CONTROLS_TABLE "mmlib_testing_kit_controls_v1"

extern "C" {

// The operations a hook runs in, at their start.
enum mmlib_testing_hooked_operation {
  mmlib_testing_hook_get_debug_level,
  mmlib_testing_hook_handle,
  mmlib_testing_hook_get_log_id,
  mmlib_testing_hook_initialize,
  mmlib_testing_hook_count
};

struct mmlib_testing_kit_controls {
  size_t size;  // sizeof(struct mmlib_testing_kit_controls) in the kit's build
  void (*reset)(void);
  void (*setFormatMessages)(int on);
  void (*setLogIdResult)(unsigned int id);
  // `run(context)` runs in `operation` from now on, and may throw;
  // `release(context)` once it is replaced or reset. A null `run`: none.
  void (*setHook)(int operation, void (*run)(void*), void (*release)(void*), void* context);
  long (*getDebugLevelCalls)(void);
};

}  // extern "C"

#endif  // MMLIB_TESTING_INTERNAL_RECORDING_BOUNDARY_H
