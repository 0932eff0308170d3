// Legacy idioms whose arguments the compiler adjusts or promotes on the way to "...": each right call silent, each wrong one reported.
// SPDX-License-Identifier: MIT
#include <stddef.h>
#include <wchar.h>

#include "MMDebug.h"

typedef unsigned short PortNumber;
typedef char DeviceName[32];
typedef long long ByteCount;

struct DriveStatus {
  unsigned int mode : 3;
  unsigned long long sectors : 20;  // fits in an int: promoted to int
  long long offset : 40;            // does not: passed as long long
  bool ready : 1;
};

// Parameters declared as arrays or functions are pointers.
void arrayParameters(MMDebug& channel, char buf[16], const char name[], DeviceName device,
                     int counts[4], const wchar_t path[], void handler(int)) {
  channel.mmdebug(2, 0, "%s %s", buf, name);  // expect-none(array-parameter)
  channel.mmdebug(2, 0, "%s at %p", device, counts);  // expect-none(array-parameter)
  channel.mmdebug(2, 0, "%ls", path);  // expect-none(array-parameter)
  channel.mmdebug(2, 0, "%d", buf);  // expect(array-parameter): 31: error: argument 1 of '%d': 'char *'
  channel.mmdebug(2, 0, "%s", counts);  // expect(array-parameter): 31: error: argument 1 of '%s': 'int *'
  channel.mmdebug(2, 0, "%s", path);  // expect(array-parameter): 31: error: argument 1 of '%s': 'const wchar_t *'
  channel.mmdebug(2, 0, "%p", handler);  // expect(function-parameter): 31: error: argument 1 of '%p': 'void (*)(int)'
}

void typedefs(MMDebug& channel, PortNumber port, ByteCount moved, size_t length) {
  channel.mmdebug(2, 0, "port %u moved %lld of %zu", port, moved, length);  // expect-none(typedef)
  channel.mmdebug(2, 0, "moved %d", moved);  // expect(typedef): 37: error: argument 1 of '%d': 'ByteCount'
  channel.mmdebug(2, 0, "port %lu", port);  // expect(typedef): 37: error: argument 1 of '%lu': 'PortNumber'
}

void bitFields(MMDebug& channel, const DriveStatus& status) {
  channel.mmdebug(2, 0, "%u %d %lld %d", status.mode, status.sectors, status.offset, status.ready);  // expect-none(bit-field)
  channel.mmdebug(2, 0, "%llu", status.sectors);  // expect(bit-field): 33: error: argument 1 of '%llu': 'int'
  channel.mmdebug(2, 0, "%d", status.offset);  // expect(bit-field): 31: error: argument 1 of '%d': 'const long long'
}

const long long& largest(const long long& a, const long long& b) { return a < b ? b : a; }

void references(MMDebug& channel, int& count, const long long& total, const char*& label) {
  channel.mmdebug(2, 0, "%d %lld %s", count, total, label);  // expect-none(reference)
  channel.mmdebug(2, 0, "%lld", largest(total, 0));  // expect-none(reference)
  channel.mmdebug(2, 0, "%d", total);  // expect(reference): 31: error: argument 1 of '%d': 'const long long'
  channel.mmdebug(2, 0, "%d", largest(total, 0));  // expect(reference): 31: error: argument 1 of '%d': 'const long long'
  channel.mmdebug(2, 0, "%s", count);  // expect(reference): 31: error: argument 1 of '%s': 'int'
}

void functionNames(MMDebug& channel) {
  channel.mmdebug(2, 0, "%s: %s", __FUNCTION__, __func__);  // expect-none(function-name)
  channel.mmdebug(2, 0, "in %s", __PRETTY_FUNCTION__);  // expect-none(function-name)
  channel.mmdebug(2, 0, "%d", __func__);  // expect(function-name): 31: error: argument 1 of '%d'
}

void conditionals(MMDebug& channel, bool ready, int count, long long total, short low) {
  channel.mmdebug(2, 0, "%s", ready ? "on" : "off");  // expect-none(conditional)
  channel.mmdebug(2, 0, "%c %d", ready ? 'y' : 'n', ready ? low : 'x');  // expect-none(conditional)
  channel.mmdebug(2, 0, "%lld", ready ? count : total);  // expect-none(conditional)
  channel.mmdebug(2, 0, "%d", ready ? count : total);  // expect(conditional): 31: error: argument 1 of '%d': 'long long'
  channel.mmdebug(2, 0, "%s", ready ? "on" : 0);  // expect-none(conditional)
  channel.mmdebug(2, 0, "%d", ready ? "on" : "off");  // expect(conditional): 31: error: argument 1 of '%d': 'const char *'
}

void wideCharacters(MMDebug& channel, wchar_t letter, const wchar_t* text) {
  channel.mmdebug(2, 0, "%lc %ls %lc %ls", L'x', L"wide", letter, text);  // expect-none(wide)
  channel.mmdebug(2, 0, "%s", L"wide");  // expect(wide): 31: error: argument 1 of '%s': 'const wchar_t *'
  channel.mmdebug(2, 0, "%ls", "narrow");  // expect(wide): 32: error: argument 1 of '%ls'
  channel.mmdebug(2, 0, "%s", text);  // expect(wide): 31: error: argument 1 of '%s': 'const wchar_t *'
  channel.mmdebug(2, 0, "%lld", letter);  // expect(wide): 33: error: argument 1 of '%lld': 'wchar_t'
}
