#!/usr/bin/env python3
# nolint_vs_clang_tidy.py: NOLINT comments read by mmlib-format-check as clang-tidy 14 reads them.
# SPDX-License-Identifier: MIT
"""Usage: nolint_vs_clang_tidy.py <checker> <clang-tidy> <work dir> <compiler> <include dir>...

Writes the cases of the table below as source files, in two spellings: one where the NOLINT comments name clang-tidy's check
cppcoreguidelines-pro-type-vararg, which fires on every call of a variadic
function, and one where they name mmlib-format, whose finding stands on the
same line (each call passes an int for "%s"). clang-tidy runs that check on
the first, mmlib-format-check on the second; the lines each leaves
reported, and the unmatched NOLINTBEGIN and NOLINTEND comments each reports
(line and column), must be the same. The table must leave some calls
reported and suppress others, so that neither a tool that suppresses
nothing nor one that suppresses everything agrees."""
import json
import os
import re
import subprocess
import sys

CALL = 'channel.mmDebug(1, 0, "T", "%s", count);'

# (name, body): {call} is a wrong call, {check} the check's name,
# {prefix}/{suffix} globs that take it in, {other} another check.
CASES = [
    ("plain", "{call}"),
    ("bare", "{call}  // NOLINT"),
    ("named", "{call}  // NOLINT({check})"),
    ("other", "{call}  // NOLINT({other})"),
    ("list", "{call}  // NOLINT({other}, {check})"),
    ("prefix-glob", "{call}  // NOLINT({prefix})"),
    ("suffix-glob", "{call}  // NOLINT({suffix})"),
    ("star", "{call}  // NOLINT(*)"),
    ("negative", "{call}  // NOLINT(-{check})"),
    ("star-then-negative", "{call}  // NOLINT(*,-{check})"),
    ("empty-list", "{call}  // NOLINT()"),
    ("commas-only", "{call}  // NOLINT(,)"),
    ("trailing-comma", "{call}  // NOLINT({check},)"),
    ("spaced-list", "{call}  // NOLINT( {check} )"),
    ("unclosed-list", "{call}  // NOLINT({other}"),
    ("space-before-list", "{call}  // NOLINT ({other})"),
    ("uppercase-name", "{call}  // NOLINT({check_upper})"),
    ("lowercase", "{call}  // nolint"),
    ("suffixed-word", "{call}  // NOLINTX"),
    ("second-directive", "{call}  // NOLINT({other}) NOLINT({check})"),
    ("after-a-word", "{call}  // NOLINTX NOLINT"),
    ("block-comment-before", "/* NOLINT */ {call}"),
    ("in-the-format", 'channel.mmDebug(1, 0, "T", "NOLINT %s", count);'),
    ("next-line", "// NOLINTNEXTLINE({check})\n{call}"),
    ("next-line-bare", "// NOLINTNEXTLINE\n{call}"),
    ("next-line-other", "// NOLINTNEXTLINE({other})\n{call}"),
    ("next-line-two-lines-up", "// NOLINTNEXTLINE\n\n{call}"),
    ("next-line-suffixed", "// NOLINTNEXTLINES\n{call}"),
    ("next-line-space-before-list", "// NOLINTNEXTLINE ({other})\n{call}"),
    ("block", "// NOLINTBEGIN({check})\n{call}\n// NOLINTEND({check})\n{call}"),
    ("block-bare", "// NOLINTBEGIN\n{call}\n// NOLINTEND\n{call}"),
    ("block-glob", "// NOLINTBEGIN({prefix})\n{call}\n// NOLINTEND({prefix})"),
    ("block-other", "// NOLINTBEGIN({other})\n{call}\n// NOLINTEND({other})"),
    ("block-respaced-list", "// NOLINTBEGIN({other},{check})\n{call}\n// NOLINTEND({other}, {check})"),
    ("block-bare-ended-named", "// NOLINTBEGIN\n{call}\n// NOLINTEND({check})\n{call}"),
    ("block-named-ended-bare", "// NOLINTBEGIN({check})\n{call}\n// NOLINTEND\n{call}"),
    ("block-other-ended-bare", "// NOLINTBEGIN({other})\n{call}\n// NOLINTEND\n{call}"),
    ("block-nested", "// NOLINTBEGIN({check})\n// NOLINTBEGIN\n{call}\n// NOLINTEND\n{call}\n"
                     "// NOLINTEND({check})\n{call}"),
    ("block-crossed", "// NOLINTBEGIN({check})\n// NOLINTBEGIN({other})\n{call}\n"
                      "// NOLINTEND({check})\n// NOLINTEND({other})\n{call}"),
    ("block-never-ended", "{call}\n// NOLINTBEGIN({check})\n{call}"),
    ("block-end-alone", "{call}\n// NOLINTEND({check})\n{call}"),
    ("block-end-alone-other", "{call}\n// NOLINTEND({other})\n{call}"),
    ("block-on-the-call-lines", "{call}  // NOLINTBEGIN\n{call}  // NOLINTEND\n{call}"),
    ("block-end-alone-call-suppressed", "// NOLINTEND\n{call}  // NOLINT"),
    ("block-end-alone-no-call", "// NOLINTEND"),
]

SPELLINGS = {
    "tidy": {"check": "cppcoreguidelines-pro-type-vararg", "prefix": "cppcoreguidelines-*",
             "suffix": "*-vararg", "check_upper": "CPPCOREGUIDELINES-PRO-TYPE-VARARG"},
    "mmlib": {"check": "mmlib-format", "prefix": "mmlib-*", "suffix": "*-format",
              "check_upper": "MMLIB-FORMAT"},
}

DIAGNOSTIC = re.compile(r"^(/.+\.cpp):(\d+):(\d+): (?:warning|error): (.*)$")
HEAD = '#include "MMDebug.h"\n\nvoid call(MMDebug& channel, int count) {\n'


def write_cases(directory, spelling, compiler, includes):
    """Writes the cases into `directory` with their database; returns the
    files and where each line of them comes from: (file, line) -> (case,
    line within the case). The cases without blocks share one file, a blank
    line between two (clang-tidy takes a while to start); a case with a
    NOLINTBEGIN or NOLINTEND has a file of its own, since those comments
    act on their whole file."""
    os.makedirs(directory, exist_ok=True)
    files = {}
    origin = {}
    for number, (_, body) in enumerate(CASES):
        text = body.format(call=CALL, other="google-explicit-constructor", **SPELLINGS[spelling])
        alone = "NOLINTBEGIN" in body or "NOLINTEND" in body
        path = os.path.join(directory, "case-%d.cpp" % number if alone else "lines.cpp")
        lines = files.setdefault(path, [])
        if lines:
            lines.append("")
        first = len(lines) + HEAD.count("\n") + 1
        for offset, line in enumerate(text.split("\n")):
            lines.append(line)
            origin[(path, first + offset)] = (number, offset + 1)
    entries = []
    for path, lines in files.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(HEAD + "".join(("  " + line if line else "") + "\n" for line in lines) + "}\n")
        entries.append({"directory": directory, "file": path,
                        "arguments": [compiler, "-std=c++17"] + ["-I" + d for d in includes]
                        + ["-c", path]})
    with open(os.path.join(directory, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f, indent=1)
    return sorted(files), origin


def outcomes(output, origin):
    """(case, line in the case, what) of each report: "reported" for a
    finding of the check, the message (with its column) for an unmatched
    directive."""
    found = set()
    for line in output.splitlines():
        m = DIAGNOSTIC.match(line)
        if not m or (m.group(1), int(m.group(2))) not in origin:
            continue
        case, number = origin[(m.group(1), int(m.group(2)))]
        column, message = m.group(3), m.group(4)
        if "unmatched 'NOLINT" in message:
            found.add((case, number, column + ": " + message.split(" [")[0]))
        else:
            found.add((case, number, "reported"))
    return found


def clang_tidy_outputs(clang_tidy, database, files):
    """clang-tidy's output over `files`, two processes at once."""
    check = "--checks=-*,cppcoreguidelines-pro-type-vararg"
    runs = [subprocess.Popen([clang_tidy, "--quiet", check, "-p", database] + files[half::2],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            for half in (0, 1) if files[half::2]]
    return "".join(run.communicate()[0] for run in runs)


def main():
    checker, clang_tidy, work, compiler = sys.argv[1:5]
    includes = sys.argv[5:]
    tidy_files, tidy_origin = write_cases(os.path.join(work, "tidy"), "tidy", compiler, includes)
    mmlib_files, mmlib_origin = write_cases(os.path.join(work, "mmlib"), "mmlib", compiler, includes)
    tidy = clang_tidy_outputs(clang_tidy, os.path.join(work, "tidy"), tidy_files)
    mmlib = subprocess.run([checker, "-p", os.path.join(work, "mmlib")] + mmlib_files,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if mmlib.returncode not in (0, 1):
        sys.exit("mmlib-format-check failed (status %d):\n%s" % (mmlib.returncode, mmlib.stderr))
    expected, got = outcomes(tidy, tidy_origin), outcomes(mmlib.stdout, mmlib_origin)
    reported = sum(1 for _, _, what in expected if what == "reported")
    calls = sum(body.count("{call}") + body.count("mmDebug") for _, body in CASES)
    if reported == 0 or reported == calls or not any(w != "reported" for _, _, w in expected):
        sys.exit("clang-tidy's outcomes do not tell the readings apart (%d of %d calls reported):\n%s"
                 % (reported, calls, tidy))
    differences = []
    for case in range(len(CASES)):
        want = sorted(o[1:] for o in expected if o[0] == case)
        have = sorted(o[1:] for o in got if o[0] == case)
        if want != have:
            differences.append("  %s: clang-tidy-14 %s, mmlib-format-check %s"
                               % (CASES[case][0], want, have))
    if differences:
        sys.exit("NOLINT read otherwise than clang-tidy-14 reads it:\n" + "\n".join(differences))
    print("nolint_vs_clang_tidy: %d shapes read as clang-tidy-14 reads them (%d calls reported of %d)"
          % (len(CASES), reported, calls))


main()
