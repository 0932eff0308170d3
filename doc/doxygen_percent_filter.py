#!/usr/bin/env python3
# doxygen_percent_filter.py: a Markdown page as Doxygen must read it for every % sign to show.
# SPDX-License-Identifier: MIT
"""Doxygen (1.9.4, Debian 12) reads "%word" as "do not link this word" and
drops the "%", in prose and in code spans alike: `%lld` shows as "lld",
"drive %d ready" as "drive d ready". It keeps the sign inside a double-quoted
string ("%d") and in code blocks, and shows "%%" as "%" elsewhere. GitHub
shows the page's text as written. So the pages are written as they should
read, and Doxygen reads them through this filter (FILTER_PATTERNS in
doc/Doxyfile.in), which doubles each "%" that Doxygen would drop. Lines keep
their numbers, so Doxygen's warnings point at the page.

  doxygen_percent_filter.py PAGE.md    the page, filtered, on standard output

tests/docs/conversions_on_site.py proves the result on the built site.
"""

import re
import sys

FENCE = re.compile(r"^ *(?P<fence>```+|~~~+)")
# A sign that Doxygen would take for its no-link mark: before a letter or "_",
# not escaped with a backslash already, not the second of "%%".
DROPPED_PERCENT = re.compile(r"(?<![\\%])%(?=[A-Za-z_])")


def escape_outside_quotes(line, quoted):
    """The line with every dropped "%" doubled outside double-quoted strings;
    and whether a string is still open at its end (Doxygen lets one run on
    to the next line)."""
    pieces = []
    for index, piece in enumerate(line.split('"')):
        if index > 0:
            quoted = not quoted
        pieces.append(piece if quoted else DROPPED_PERCENT.sub("%%", piece))
    return '"'.join(pieces), quoted


def filter_page(lines):
    fence = None
    quoted = False
    for line in lines:
        match = FENCE.match(line)
        if fence is not None:
            # A block closes with a fence of its own character, as long or longer.
            if match and match["fence"][0] == fence[0] and len(match["fence"]) >= len(fence):
                fence = None
            yield line
        elif match:
            fence = match["fence"]
            quoted = False
            yield line
        elif not line.strip():
            quoted = False
            yield line
        else:
            line, quoted = escape_outside_quotes(line, quoted)
            yield line


def main(argv):
    if len(argv) != 2:
        print("usage: doxygen_percent_filter.py PAGE.md", file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as page:
        sys.stdout.writelines(filter_page(page))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
