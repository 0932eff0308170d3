// templates.cpp: message calls in templates, checked in each instantiation the unit makes.
// SPDX-License-Identifier: MIT
//
// As compilers check them: a call whose types depend on the template is
// checked with each instantiation's types (a parameter pack expanded), at
// the call, with a note naming the instantiation, once per distinct
// finding; a call that does not depend on the template once; a template
// that the unit never instantiates, nothing. Expectations as in
// calls_cxx98.cpp.
#include "MMDebug.h"
#include "MMLibLog.h"

template <typename T>
void show(MMDebug& channel, T value) {
  channel.mmdebug(1, 0, "value %s", value);  // expect(template): 37: error: argument 1 of '%s': 'int' || 37: error: argument 1 of '%s': 'double'
  channel.mmdebug(1, 0, "fixed %d", "text");  // expect(template): 37: error: argument 1 of '%d': 'const char *'
}

template <typename T>
struct Slot {
  void report(MMDebug& channel, T held) const {
    MMLIB_LOG(channel, mmDebug, 2, 0, "SLT", "holds %d", held);  // expect(template): 58: error: argument 1 of '%d': 'long long'
  }
};

template <typename... Values>
void many(MMDebug& channel, Values... values) {
  channel.mmdebug(1, 0, "%d and %d", values...);  // expect(template): 38: error: argument 2 of '%d': 'double' || 33: error: argument 2 of '%d': missing
}

// Never instantiated here: nothing to check with.
template <typename T>
void unused(MMDebug& channel, T value) {
  channel.mmdebug(1, 0, "%s", value);  // expect-none(template)
}

template <typename T>
void forwarded(MMDebug& channel, T value) {
  show(channel, value);
}

// A template that forwards its caller's format and arguments, as a
// logging helper does: the format is its caller's, so its instantiations
// (an empty pack included) report nothing. One that passes a text as the
// lone format is wrong in every instantiation, and is found once, in the
// template itself.
template <typename... Values>
void forward(MMDebug& channel, const char* format, Values... values) {
  channel.mmDebug(1, 0, "FWD", format, values...);  // expect-none(template)
}

template <typename Text>
void lone(MMDebug& channel, Text text) {
  channel.mmDebug(1, 0, "LONE", text);  // expect(template): 33: error: the format is not a string literal // fix: channel.mmDebug(1, 0, "LONE", "%s", text);
}

// Instantiated by taking its address, not by a call.
template <typename T>
void handler(MMDebug& channel, T value) {
  channel.mmdebug(1, 0, "handled %s", value);  // expect(template): 39: error: argument 1 of '%s': 'int'
}

void instantiations(MMDebug& channel) {
  show(channel, "text");
  show(channel, 3);
  forwarded(channel, 2.5);
  Slot<int>().report(channel, 4);
  Slot<long long>().report(channel, 5LL);
  many(channel, 1, 2);
  many(channel, 1, 2.0);
  many(channel, 1);
  forward(channel, "plain");
  forward(channel, "%d", 1);
  lone(channel, "text");
  void (*intHandler)(MMDebug&, int) = &handler<int>;
  intHandler(channel, 1);
}
