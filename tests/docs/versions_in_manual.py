#!/usr/bin/env python3
# versions_in_manual.py: every version of libMMLib that the Markdown pages name is the project's.
# SPDX-License-Identifier: MIT
"""The project's version is project(MMLib VERSION ...) of CMakeLists.txt; its
releases are the headings of CHANGELOG.md. In every Markdown page of the
tree but the CHANGELOG, this fails on

  - libMMLib.so.X.Y.Z or libMMLib X.Y.Z naming another version than the
    project's (a listing of the install, a statement about this release);
  - a release of the CHANGELOG other than the project's version written
    otherwise than as "release X.Y.Z" (a past release, named as one) or as a
    package relation's minimum "(>= X.Y.Z)", as in a stale "is met by
    1.1.0" or a tag `v1.1.0`;
  - find_package(MMLib N...) that the project's version does not meet (the
    package is compatible within its major version).

So a version bump that leaves a page behind fails here until the page says
what is true. It first proves on texts of its own that it sees each kind.

  versions_in_manual.py SOURCE_DIR
"""

import os
import re
import sys

from source_files import source_files

PROJECT_VERSION = re.compile(r"project\(\s*MMLib\s+VERSION\s+(?P<version>\d+\.\d+\.\d+)")
RELEASE_HEADING = re.compile(r"^## (?P<version>\d+\.\d+\.\d+)\b", re.M)
# A three-part number not inside a longer one (14.0.6 in 1:14.0.6 is not 4.0.6).
# A tag's "v" (v1.1.0) is taken with it.
THREE_PART = re.compile(r"(?<![\w.])v?(?P<version>\d+\.\d+\.\d+)(?![\w.]*\d)")
THIS_RELEASE = re.compile(r"libMMLib(?:\.so\.| )(?P<version>\d+\.\d+\.\d+)")
# "release" right before the number, on its line or at the end of the one
# before, or a package relation's minimum, "(>= 1.0.0)", which stays true.
PAST_RELEASE = re.compile(r"(release\s+|\(>=\s*)$")
REQUEST = re.compile(r"find_package\(\s*MMLib\s+(?P<version>\d+(?:\.\d+)*)")
SKIPPED_DIRECTORIES = {"build", "LICENSES"}


def parts(version):
    return tuple(int(part) for part in version.split("."))


def meets(version, request):
    """SameMajorVersion: the major numbers agree and the request is not later."""
    have, want = parts(version), parts(request)
    return have[0] == want[0] and have[:len(want)] >= want


def problems_of_page(text, version, releases):
    """(line number, problem) for each stale version of a page."""
    problems = []

    def report(match, problem):
        problems.append((text.count("\n", 0, match.start()) + 1, problem))

    for match in THIS_RELEASE.finditer(text):
        if match["version"] != version:
            report(match, f"'{match[0]}', but the project is {version}")
    for match in THREE_PART.finditer(text):
        named = match["version"]
        if (named in releases and named != version
                and not PAST_RELEASE.search(text, 0, match.start())):
            report(match, f"{named}, a release before {version}, not named as 'release {named}'")
    for match in REQUEST.finditer(text):
        if not meets(version, match["version"]):
            report(match, f"'{match[0]}' is not met by {version}")
    return sorted(problems)


# (page text, what it must be reported for, or None): each kind of stale
# version, and what must pass, against libMMLib 1.2.0 after releases 1.0.0
# and 1.1.0.
SELF_TEST_CASES = [
    ("/opt/mmlib/lib/libMMLib.so.1.1.0", "libMMLib.so.1.1.0"),
    ("libMMLib 1.1.0 meets a request for 1.1", "libMMLib 1.1.0"),
    ("a request for 1.1 is met by 1.1.0", "1.1.0, a release"),
    ("its tag `v1.1.0` serves as well", "1.1.0, a release"),
    ("find_package(MMLib 1.3 REQUIRED)", "is not met"),
    ("find_package(MMLib 2)", "is not met"),
    ("/opt/mmlib/lib/libMMLib.so.1.2.0 and libMMLib 1.2.0", None),
    ("the figures taken for release\n1.0.0 and for release 1.1.0", None),
    ("find_package(MMLib 1 REQUIRED), find_package(MMLib 1.2.0)", None),
    ("a program depends on `libmmlib1 (>= 1.0.0)`", None),
    ("the development package requires `libmmlib1 (= 1.1.0-1)`", "1.1.0, a release"),
    ("Google Benchmark 1.7.1, libclang-common-14-dev (>= 1:14.0.6), 11.1.0.5", None),
]


def self_test():
    """Whether every case above is reported as it must be."""
    failures = []
    for text, expected in SELF_TEST_CASES:
        found = [problem for _, problem in problems_of_page(text, "1.2.0", {"1.0.0", "1.1.0"})]
        if expected is None and found:
            failures.append(f"{text!r}: reported {found}")
        elif expected is not None and not any(expected in problem for problem in found):
            failures.append(f"{text!r}: not reported as {expected!r} ({found})")
    for failure in failures:
        print(f"versions_in_manual self-test: {failure}", file=sys.stderr)
    return not failures


def pages(source_dir):
    for directory, name in source_files(source_dir, SKIPPED_DIRECTORIES):
        if name.endswith(".md") and not (directory == source_dir and name == "CHANGELOG.md"):
            yield os.path.join(directory, name)


def read(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


def main(argv):
    if len(argv) != 2:
        print("usage: versions_in_manual.py SOURCE_DIR", file=sys.stderr)
        return 2
    # A check that cannot see a stale version would pass every page.
    if not self_test():
        return 1
    source_dir = os.path.normpath(argv[1])
    version = PROJECT_VERSION.search(read(os.path.join(source_dir, "CMakeLists.txt")))["version"]
    releases = set(RELEASE_HEADING.findall(read(os.path.join(source_dir, "CHANGELOG.md"))))
    failed = False
    checked = 0
    for path in pages(source_dir):
        checked += 1
        for line_number, problem in problems_of_page(read(path), version, releases):
            print(f"{os.path.relpath(path, source_dir)}:{line_number}: {problem}", file=sys.stderr)
            failed = True
    print(f"versions_in_manual: {checked} pages against libMMLib {version} "
          f"and the releases {', '.join(sorted(releases, key=parts))}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
