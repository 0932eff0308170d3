// Calls in templates: each instantiation the unit makes is checked with its argument types, as compilers check it.
// SPDX-License-Identifier: MIT
#include <cstddef>
#include <string>

#include "MMDebug.h"

namespace {

MMDebug channel;

// clang-format off
template <typename T>
void logValue(T value) {
  channel.mmdebug(2, 0, "value %s", value);  // expect(template): 37: error: argument 1 of '%s': 'int' || 37: error: argument 1 of '%s': 'long'
}

template <typename T>
void logRight(T value) {
  channel.mmdebug(2, 0, "value %lld", static_cast<long long>(value));  // expect-none(template)
}

// A call that depends on no parameter: once, however many instantiations.
template <typename T>
void logFixed(T) {
  channel.mmdebug(2, 0, "fixed %d", 2.5);  // expect(template): 37: error: argument 1 of '%d': 'double'
}

template <typename T>
struct Slot {
  T number;
  void show() const { channel.mmDebug(2, 0, "SLT", "slot %d", number); }  // expect(template): 63: error: argument 1 of '%d': 'const double'
};

// A pack: every element in its place.
template <typename... Arguments>
void logAll(Arguments... arguments) {
  channel.mmdebug(2, 0, "%s and %d", arguments...);  // expect(template): 38: error: argument 1 of '%s': 'int' || 38: error: argument 2 of '%d': 'const char *'
}

// Instantiated only from another instantiation.
template <typename T>
void inner(T value) {
  channel.mmerror(2, 0, "inner %u", value);  // expect(template): 37: error: argument 1 of '%u': 'std::basic_string<char>'
}
template <typename T>
void outer(T value) {
  inner(value);
}

// Used before it is defined: its call that depends on nothing is still the
// template's, reported once without an instantiation.
template <typename T>
void definedLater(T value);
void useBeforeDefinition() { definedLater(1); }
template <typename T>
void definedLater(T) {
  channel.mmdebug(2, 0, "later %d", 2.5);  // expect(template): 37: error: argument 1 of '%d': 'double'
}

// Never instantiated in this unit: nothing to check.
template <typename T>
void neverUsed(T value) {
  channel.mmdebug(2, 0, "never %s", value);  // expect-none(template)
}

}  // namespace

void instantiate() {
  logValue("a drive");
  logValue(42);
  logValue(42L);
  logValue(43);
  logRight(7);
  logRight(7.5);
  logFixed(1);
  logFixed('c');
  Slot<int>{3}.show();
  Slot<double>{3.5}.show();
  logAll("drive", 4);
  logAll(4, "drive");
  outer(std::string("slot"));
}
