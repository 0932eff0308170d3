#!/usr/bin/env python3
# same_code.py: whether the gate's run-time format check changes a source's object code.
# SPDX-License-Identifier: MIT
#
#   bench/gate_code/same_code.py <build dir> <source> [-std=...]
#
# Compiles <source> with the command that the build (Ninja) uses for it, once
# as it is and once with -DMMLIB_LOG_NO_RUNTIME_FORMAT_CHECK, and compares the
# two objects function by function (objdump -d -r): the instructions and the
# symbols they call, without addresses, alignment padding and the offsets of
# the object's own sections, which move when the functions are laid out in
# another order. Prints each function that differs and exits 1; exits 0 when
# every one is the same.
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path


def compile_command(build, source):
    commands = subprocess.run(["ninja", "-C", build, "-t", "commands"], check=True,
                              capture_output=True, text=True).stdout
    for line in commands.splitlines():
        words = shlex.split(line)
        if "-c" in words and Path(words[words.index("-c") + 1]).resolve() == source:
            drop = {"-o", "-MT", "-MF", "-c"}
            kept, skip = [], False
            for word in words:
                if skip:
                    skip = False
                elif word in drop:
                    skip = True
                elif word != "-MD":
                    kept.append(word)
            return kept
    sys.exit(f"same_code.py: {build} does not compile {source}")


def functions(obj):
    listing = subprocess.run(["objdump", "-d", "-r", "-C", "--no-show-raw-insn", obj],
                             check=True, capture_output=True, text=True).stdout
    found, current = {}, None
    for line in listing.splitlines():
        start = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if start:
            current = start.group(1)
            found[current] = []
            continue
        if line.startswith("Disassembly of section"):
            current = None
        if current is None or not line.strip():
            continue
        text = re.sub(r"^\s*[0-9a-f]+:\s*", "", line)
        text = re.sub(r"\s*# [0-9a-f]+ <[^>]*>", "", text)
        text = re.sub(r"\b[0-9a-f]+ <[^>]*>", "<here>", text)
        text = re.sub(r"^((cs|ds|data16) )+", "", text)
        text = re.sub(r"\s+", " ", text).strip()
        if re.match(r"^(nop|xchg %ax,%ax)", text):
            continue
        # Offsets into the object's own sections and numbered local labels.
        text = re.sub(r"(R_\w+ )\.(text|rodata|LC)[\w.]*([+-]0x[0-9a-f]+)?", r"\1<local>", text)
        found[current].append(text)
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__ if __doc__ else "usage: same_code.py <build dir> <source> [flags]")
    build, source = sys.argv[1], Path(sys.argv[2]).resolve()
    command = compile_command(build, source) + sys.argv[3:]
    with tempfile.TemporaryDirectory() as scratch:
        objects = []
        for name, extra in (("with", []), ("without", ["-DMMLIB_LOG_NO_RUNTIME_FORMAT_CHECK"])):
            obj = str(Path(scratch) / f"{name}.o")
            subprocess.run(command + extra + ["-c", str(source), "-o", obj], check=True,
                           cwd=build)
            objects.append(functions(obj))
    with_check, without = objects
    differing = sorted(name for name in set(with_check) | set(without)
                       if with_check.get(name) != without.get(name))
    for name in differing:
        print(f"differs: {name}")
    print(f"{len(with_check)} functions, {len(differing)} differ")
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
