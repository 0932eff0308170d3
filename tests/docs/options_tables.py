#!/usr/bin/env python3
# options_tables.py: the options tables of the manual name every MMLIB_ cache variable, and no other.
# SPDX-License-Identifier: MIT
"""Reads every CMake file of the tree (CMakeLists.txt, *.cmake) for the
settings a user may give, MMLIB_* of option() and set(... CACHE <type>) but
INTERNAL, and the table under "## Options" of each page given. Fails unless
each table has a row for every setting and names none that CMake does not
define (a find_path(), find_library(), find_file() or find_program() result,
such as MMLIB_LIBCLANG_LIBRARY, may have a row too), and unless each row's default agrees with CMake where CMake writes
it plainly: an option's ON or OFF as the cell's first word, a default taken
from the top-level test as "top level"/"top-level", one taken from another
option as that option's name, a cached value as itself (an empty one as
"empty"). It first proves on a CMake file and tables of its own that it
sees each fault.

  options_tables.py SOURCE_DIR PAGE...   the pages relative to SOURCE_DIR
"""

import os
import re
import sys

from source_files import source_files

COMMENT = re.compile(r"(?m)(?:^|(?<=\s))#.*$")
OPTION = re.compile(r"\boption\(\s*(?P<name>MMLIB_\w+)\s+\"[^\"]*\"\s*(?P<default>[^)]*?)\s*\)")
CACHED = re.compile(r"\bset\(\s*(?P<name>MMLIB_\w+)\s+(?P<default>[^)]*?)\s+CACHE\s+(?P<type>\w+)")
FOUND = re.compile(r"\bfind_(?:path|library|file|program)\(\s*(?P<name>MMLIB_\w+)")
ROW_NAME = re.compile(r"`(?P<name>MMLIB_\w+)`")
SKIPPED_DIRECTORIES = {"build"}


def cmake_files(source_dir):
    for directory, name in source_files(source_dir, SKIPPED_DIRECTORIES):
        if name == "CMakeLists.txt" or name.endswith(".cmake"):
            yield os.path.join(directory, name)


def add_cache_variables(variables, cmake_text):
    """Adds {name: (kind, default as written)} of one CMake file, kind
    "option", "cached" or "found"."""
    text = COMMENT.sub("", cmake_text)
    for match in OPTION.finditer(text):
        variables[match["name"]] = ("option", match["default"] or "OFF")
    for match in CACHED.finditer(text):
        if match["type"] != "INTERNAL":
            variables.setdefault(match["name"], ("cached", match["default"]))
    for match in FOUND.finditer(text):
        variables.setdefault(match["name"], ("found", ""))
    return variables


def cache_variables(source_dir):
    variables = {}
    for path in cmake_files(source_dir):
        with open(path, encoding="utf-8") as cmake:
            add_cache_variables(variables, cmake.read())
    return variables


def options_table(markdown):
    """{name: default cell} of the table under the page's "## Options"."""
    section = re.search(r"^## Options\n(?P<body>.*?)(?=^## |\Z)", markdown, re.M | re.S)
    rows = {}
    if not section:
        return rows
    for line in section["body"].splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not line.startswith("|") or len(cells) < 2:
            continue
        for match in ROW_NAME.finditer(cells[0]):
            rows[match["name"]] = cells[1]
    return rows


def default_problem(kind, default, cell):
    """Why the cell disagrees with the default CMake writes, or None."""
    words = cell.lower().replace("`", "")
    reference = re.fullmatch(r"\$\{(?P<name>\w+)\}", default)
    if kind == "option" and default.upper() in ("ON", "OFF"):
        expected = default.lower()
        return None if words.split()[:1] == [expected] else f"the default is {default}"
    if reference and reference["name"] == "MMLIB_MASTER_PROJECT":
        return None if re.search(r"top[ -]level", words) else "the default is on at the top level"
    if reference and reference["name"].startswith("MMLIB_"):
        name = reference["name"]
        return None if name.lower() in words else f"the default is {name}'s"
    if kind == "cached" and "${" not in default:
        value = default.strip('"')
        if not value:
            return None if "empty" in words else "the default is empty"
        return None if value.lower() in words else f"the default is {value}"
    return None


def table_problems(variables, rows):
    # A find_*() result is where a tool was found: a row may name it, none must.
    settings = {name for name, (kind, _) in variables.items() if kind != "found"}
    problems = [f"{name}: no row" for name in sorted(settings - set(rows))]
    problems += [f"{name}: a row, but no CMake file defines it"
                 for name in sorted(set(rows) - set(variables))]
    for name in sorted(set(rows) & set(variables)):
        kind, default = variables[name]
        problem = default_problem(kind, default, rows[name])
        if problem:
            problems.append(f"{name}: the row says '{rows[name]}', but {problem}")
    return problems


SELF_TEST_CMAKE = """
option(MMLIB_ON "On." ON)  # option(MMLIB_COMMENTED "In a comment." ON)
option(MMLIB_PLAIN "No default written: off.")
option(MMLIB_TOP "At the top level." ${MMLIB_MASTER_PROJECT})
option(MMLIB_FOLLOWS "As MMLIB_ON."
  ${MMLIB_ON})
set(MMLIB_EMPTY "" CACHE STRING "Empty.")
set(MMLIB_PREFIX /opt/mmlib CACHE PATH "A path.")
set(MMLIB_HIDDEN 1 CACHE INTERNAL "")
find_library(MMLIB_FOUND NAMES z)
"""
# (the table's rows, what must be reported, or None): each fault, and a
# table that must pass.
SELF_TEST_CASES = [
    ("| `MMLIB_ON` | on | x |\n| `MMLIB_PLAIN` | off | x |\n| `MMLIB_TOP` | on when top-level | x |\n"
     "| `MMLIB_FOLLOWS` | `MMLIB_ON` | x |\n| `MMLIB_EMPTY` | empty | x |\n"
     "| `MMLIB_PREFIX` | `/opt/mmlib` | x |\n| `MMLIB_FOUND` | found | x |\n", None),
    ("| `MMLIB_ON`, `MMLIB_PLAIN` | on | x |\n", "MMLIB_PLAIN: the row says 'on'"),
    ("| `MMLIB_TOP` | on | x |\n", "MMLIB_TOP: the row says 'on'"),
    ("| `MMLIB_FOLLOWS` | on | x |\n", "MMLIB_FOLLOWS: the row says 'on'"),
    ("| `MMLIB_EMPTY` | none | x |\n", "MMLIB_EMPTY: the row says 'none'"),
    ("| `MMLIB_PREFIX` | `/usr` | x |\n", "MMLIB_PREFIX: the row says '`/usr`'"),
    ("| `MMLIB_ON` | on | x |\n", "MMLIB_PREFIX: no row"),
    ("| `MMLIB_COMMENTED` | on | x |\n", "MMLIB_COMMENTED: a row, but no CMake file"),
    ("| `MMLIB_HIDDEN` | 1 | x |\n", "MMLIB_HIDDEN: a row, but no CMake file"),
]


def self_test():
    """Whether every case above is reported as it must be."""
    variables = add_cache_variables({}, SELF_TEST_CMAKE)
    failures = []
    for rows, expected in SELF_TEST_CASES:
        found = table_problems(variables, options_table(f"## Options\n\n|a|b|c|\n|-|-|-|\n{rows}"))
        if expected is None and found:
            failures.append(f"the right table: reported {found}")
        elif expected is not None and not any(problem.startswith(expected) for problem in found):
            failures.append(f"{rows.strip()!r}: not reported as {expected!r} ({found})")
    for failure in failures:
        print(f"options_tables self-test: {failure}", file=sys.stderr)
    return not failures


def main(argv):
    if len(argv) < 3:
        print("usage: options_tables.py SOURCE_DIR PAGE...", file=sys.stderr)
        return 2
    # A check that cannot see a missing row or a wrong default would pass any table.
    if not self_test():
        return 1
    variables = cache_variables(argv[1])
    failed = False
    for page in argv[2:]:
        with open(os.path.join(argv[1], page), encoding="utf-8") as markdown:
            rows = options_table(markdown.read())
        problems = table_problems(variables, rows) if rows else ["no table under '## Options'"]
        for problem in problems:
            print(f"{page}: {problem}", file=sys.stderr)
        failed = failed or bool(problems)
    print(f"options_tables: {len(variables)} cache variables against {', '.join(argv[2:])}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
