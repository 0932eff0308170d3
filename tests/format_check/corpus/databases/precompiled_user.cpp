// A unit of a target with a precompiled header: it includes nothing itself, its command reads the header.
// SPDX-License-Identifier: MIT
void precompiledUser(MMDebug& channel, long long bytes) {
  channel.mmdebug(2, 0, "%s: %lld", MMLIB_PROBE_PRECOMPILED, bytes);  // expect-none(right)
  channel.mmdebug(2, 0, "%s: %d", MMLIB_PROBE_PRECOMPILED, bytes);  // expect(wrong-type): 60: error: argument 2 of '%d'
}
