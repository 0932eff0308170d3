#!/usr/bin/env python3
# cache_hit.py: the time of one per-source check that the result cache answers, and of --version.
# SPDX-License-Identifier: MIT
#
# A source's check as a build runs it (CMake's <LANG>_CLANG_TIDY:
# `mmlib-format-check --cache-dir=<dir> <source> -- <compile command>`) on
# a unit of one message call, its cache filled by a first run, then RUNS
# runs of it and of `--version` (default 30), one after the other. With
# several checkers (another build's, to compare), each has a cache of its
# own and their runs take turns, so that the load of a shared machine falls
# on all alike. Prints each checker's median, least and greatest wall time.
#
# Usage: bench/format_check/cache_hit.py <library build dir> <mmlib-format-check>...
import os
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    if len(sys.argv) < 3:
        sys.exit(f"usage: {sys.argv[0]} <library build dir> <mmlib-format-check>...")
    build = os.path.realpath(sys.argv[1])
    checkers = [os.path.realpath(path) for path in sys.argv[2:]]
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
    runs = int(os.environ.get("RUNS", "30"))
    compiler = os.environ.get("CXX", "g++")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "unit.cpp"), "w", encoding="utf-8") as unit:
            unit.write('#include "MMDebug.h"\n'
                       'void unit(MMDebug& channel, int count) { channel.mmdebug(1, 0, "%d", count); }\n')
        command = [compiler, "-std=c++17", f"-I{root}/include", f"-I{build}/include",
                   f"-I{root}/platform/include", "-c", "unit.cpp", "-o", "unit.o"]
        cases = {}
        for n, checker in enumerate(checkers):
            check = [checker, f"--cache-dir={work}/cache-{n}", "unit.cpp", "--"] + command
            cases[(checker, "hit")] = check
            cases[(checker, "--version")] = [checker, "--version"]
            filled = subprocess.run(check, cwd=work, capture_output=True, text=True)
            verbose = subprocess.run([check[0], "--verbose"] + check[1:], cwd=work,
                                     capture_output=True, text=True)
            if filled.returncode != 0 or "cache hit" not in verbose.stderr:
                sys.exit(f"{checker}: the check is not answered from the cache:\n"
                         f"{filled.stderr}{verbose.stderr}")
        times = {case: [] for case in cases}
        for _ in range(runs):
            for case, arguments in cases.items():
                start = time.perf_counter()
                subprocess.run(arguments, cwd=work, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, check=True)
                times[case].append(time.perf_counter() - start)
    for (checker, what), values in times.items():
        print(f"{checker} {what}: median {statistics.median(values) * 1000:.1f} ms "
              f"(least {min(values) * 1000:.1f}, greatest {max(values) * 1000:.1f}) of {runs} runs")


if __name__ == "__main__":
    main()
