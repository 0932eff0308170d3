// Message calls marked right on purpose with clang-tidy's NOLINT comments,
// and marks that do not take in this check. Expectations as in
// calls_cxx98.cpp; "unused-nolint" marks a suppression of mmlib-format that
// suppresses nothing, which --verbose names.
#include "MMDebug.h"

void suppressed(MMDebug& channel, int count, long long bytes) {
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT // expect-none(nolint)
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(mmlib-format) // expect-none(nolint)
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(bugprone-*, mmlib-format) // expect-none(nolint)
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(mmlib-*) // expect-none(nolint)
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(*) // expect-none(nolint)
  // clang-tidy 14 leaves out the entries of a list that start with '-'.
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(mmlib-*, -mmlib-format) // expect-none(nolint)
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(*-format) // expect-none(nolint)
  // NOLINTNEXTLINE(mmlib-format)
  channel.mmDebug(1, 0, "SUP", "moved %I64u", bytes);  // expect-none(nolint)
  channel.mmDebug(1, 0, "SUP", "count %s",  // NOLINT(mmlib-format) // expect-none(nolint)
                  count);
  // NOLINTBEGIN(mmlib-format)
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // expect-none(nolint)
  channel.mmDebug(1, 0, "SUP", "moved %I64u", bytes);  // expect-none(nolint)
  // NOLINTEND(mmlib-format)
}

void notSuppressed(MMDebug& channel, int count) {
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(bugprone-*) // expect(nolint-other): 44: error: argument 1 of '%s'
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT(-mmlib-format) // expect(nolint-other): 44: error: argument 1 of '%s'
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINT() // expect(nolint-other): 44: error: argument 1 of '%s'
  channel.mmDebug(1, 0, "SUP", "count %s", count);  // NOLINTNEXTLINE(mmlib-format) // expect(nolint-other): 44: error: argument 1 of '%s'
  channel.mmDebug(1, 0, "SUP", "count %d", count);  // expect-none(right)
  // NOLINTNEXTLINE(mmlib-format) // expect-none(unused-nolint)

  channel.mmDebug(1, 0, "SUP", "count %s", count);  // expect(nolint-other): 44: error: argument 1 of '%s'
  channel.mmDebug(1, 0, "SUP", "count %d", count);  // NOLINT(mmlib-format) // expect-none(unused-nolint)
  channel.mmDebug(1, 0, "SUP", "count %d", count);  // NOLINT(readability-*) // expect-none(right)
}
