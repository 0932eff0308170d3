// Formats that glibc reads otherwise than a quick reading would: each line is right or wrong as glibc's printf reads it.
// SPDX-License-Identifier: MIT
#include "MMDebug.h"

void unknownConversionsConsumeTheirStar(MMDebug& channel) {
  channel.mmdebug(2, 0, "%*k then %s", 5, "text");  // expect(unknown-star): 26: error: '%*k': a conversion the C library does not know
  channel.mmdebug(2, 0, "%*k then %s", 5, 7);  // expect(unknown-star): 26: error: '%*k' || 43: error: argument 2 of '%s': 'int' is not a pointer to char
}

void windowsFormsWithPrecision(MMDebug& channel, long long bytes) {
  channel.mmdebug(2, 0, "moved %.*I64u", 3, bytes);  // expect(i-form): 32: error: '%.*I64u': a Windows 'I' length // fix: "moved %.*llu"
  channel.mmdebug(2, 0, "moved %.2I64u", bytes);  // expect(i-form): 32: error: '%.2I64u': a Windows 'I' length // fix: "moved %.2llu"
  // A fix as long as a conversion's room holds is offered; one character more and none is,
  // rather than one cut short.
  channel.mmdebug(2, 0, "moved %-+ #01234567890.01234567890I64u", bytes);  // expect(i-form): 32: error: '%-+ #01234567890.01234567890I64u': a Windows 'I' length // fix: "moved %-+ #01234567890.01234567890llu"
  channel.mmdebug(2, 0, "moved %-+ #012345678901.01234567890I64u", bytes);  // expect(i-form): 32: error: '%-+ #012345678901.01234567890I64u': a Windows 'I' length
}

void binaryIntegers(MMDebug& channel, long long big) {
  channel.mmdebug(2, 0, "mask %b of %#B", 5u, 6u);  // expect-none(binary)
  channel.mmdebug(2, 0, "mask %lb", big);  // expect-none(binary)
  channel.mmdebug(2, 0, "mask %b", "text");  // expect(binary): 36: error: argument 1 of '%b': 'const char *' is not a 32-bit integer
  channel.mmdebug(2, 0, "mask %b", big);  // expect(binary): 36: error: argument 1 of '%b': 'long long' is not a 32-bit integer
}

void localeDigitsFlag(MMDebug& channel, void* handle) {
  channel.mmdebug(2, 0, "ratio %If", 1.5);  // expect(i-flag): 32: warning: '%If': 'I' is the C library's flag for the locale's own digits here, not a Windows length
  channel.mmdebug(2, 0, "name %Is", "drive");  // expect(i-flag): 31: warning: '%Is': 'I' is the C library's flag
  channel.mmdebug(2, 0, "at %Ip", handle);  // expect(i-flag): 29: warning: '%Ip': 'I' is the C library's flag
  channel.mmdebug(2, 0, "ratio %If", 1);  // expect(i-flag): 32: warning: '%If' || 38: error: argument 1 of '%If': 'int' is not double
}

void numberedArguments(MMDebug& channel) {
  channel.mmdebug(2, 0, "%2$s has %1$d", 3, "drive");  // expect-none(numbered)
  channel.mmdebug(2, 0, "%3$d %2$d %1$d", 1, 2, 3);  // expect-none(numbered)
  channel.mmdebug(2, 0, "%1$*2$d", 5, 8);  // expect-none(numbered)
  channel.mmdebug(2, 0, "%1$d and %1$d again", 4);  // expect-none(numbered)
  channel.mmdebug(2, 0, "%2$s has %1$d", "drive", 3);  // expect(numbered): 51: error: argument 2 of '%2$s': 'int' is not a pointer to char || 42: error: argument 1 of '%1$d': 'const char *' is not a 32-bit integer
  channel.mmdebug(2, 0, "%1$*2$d", 5, 8LL);  // expect(numbered): 39: error: argument 2 (the field width '*') of '%1$*2$d': 'long long' is not int
  channel.mmdebug(2, 0, "%1$d %2$d", 1);  // expect(numbered): 31: error: argument 2 of '%2$d': missing
  channel.mmdebug(2, 0, "%1$d", 1, 2);  // expect(numbered): 36: warning: argument 2 ('int') is not used
}

void numberingRefused(MMDebug& channel) {
  channel.mmdebug(2, 0, "%1$d then %s", 1, "x");  // expect(misnumbered): 36: error: '%s': a format that numbers its arguments
  channel.mmdebug(2, 0, "%s then %1$d", "x", 1);  // expect(misnumbered): 34: error: '%1$d': a format that numbers its arguments
  channel.mmdebug(2, 0, "%1$d %3$d", 1, 2, 3);  // expect(misnumbered): 25: error: argument 2 is never numbered: a format that numbers its arguments
}

void rewrittenAfterPercent(MMDebug& channel) {
  channel.mmdebug(2, 0, "100%%I64d", 1);  // expect(rewritten-after-percent): 31: warning: 'lld' (written 'I64d'): the channel rewrites "I64d" after a "%%" too || 38: warning: argument 1 ('int') is not used
  channel.mmdebug(2, 0, "100%%I64u", 1);  // expect(extra): 38: warning: argument 1 ('int') is not used
}

void nulAtTheEnd(MMDebug& channel) {
  channel.mmdebug(2, 0, "done %d\0", 1);  // expect-none(nul-at-end)
  channel.mmdebug(2, 0, "done %d\0\0", 1);  // expect-none(nul-at-end)
}

// A NUL inside: the C library stops there, so the text after it, its
// conversions too, is never printed (nor reads an argument).
void nulInside(MMDebug& channel) {
  channel.mmdebug(2, 0, "done %d\0 of %d", 1);  // expect(nul): 25: warning: the format holds a NUL; the text after it is never printed
  channel.mmdebug(2, 0, "done %d" "\0" "of %s", 1);  // expect(nul): 25: warning: the format holds a NUL
}
