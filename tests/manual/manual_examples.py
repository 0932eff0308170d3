#!/usr/bin/env python3
# manual_examples.py: runs the examples of the manual against a fresh install: README.md.
# SPDX-License-Identifier: MIT
"""Runs the examples of the manual against a fresh install: README.md, doc/*.md,
CONTRIBUTING.md, bench/README.md and tests/package/README.md.

Every fenced code block carries a mark on the line before it (an HTML
comment, which neither GitHub nor Doxygen shows):

  <!-- example: run -->          shell commands, run with bash -e
  <!-- example: run (fails) -->  the same, and they must fail
  <!-- example: run (slow) -->   run only with MMLIB_MANUAL_SLOW=1 (CI step 80)
  <!-- example: cmake -->        a CMake snippet for a consumer's CMakeLists.txt
  <!-- example: program -->      a whole C++ program, compiled and run
  <!-- example: program testing -->  the same, linked with the test kit
  <!-- example: program NAME.cpp -->  a program saved as NAME.cpp, for the
                                 run blocks below it to compile and run
  <!-- example: file PATH -->    a copy of lines of the repository's file PATH
  <!-- example: skip (reason) --> not run; the reason is printed
  <!-- example: text -->         a listing or a message, not code
  <!-- output -->                what the nearest run or program before it
                                 prints (standard output and error together)

The blocks of one page run in order in one scratch directory, which holds
links to the source tree's files, so that `cmake -S examples` or
`examples/media_changer.cpp` mean what they mean in a checkout. "/opt/mmlib"
stands for the install prefix, a fresh install of the build under test;
PKG_CONFIG_PATH points into it. The directory also holds my_program.cpp,
my_test.cpp and legacy.cpp (PROGRAMS below), the programs that the manual's
commands build when they name none of the checkout. An output block is
compared with runs of white space taken as one space; "..." in it matches any
text.

  manual_examples.py --check-marks SOURCE_DIR
  manual_examples.py SOURCE_DIR BUILD_DIR WORK_DIR

The first only checks that every block is marked and every mark is known;
the second also installs BUILD_DIR into WORK_DIR/prefix and runs the blocks.
"""

import os
import re
import shutil
import subprocess
import sys

PREFIX_IN_TEXT = "/opt/mmlib"
MARK = re.compile(r"^<!-- (example: (?P<kind>[a-z]+)(?: (?P<arg>.*?))?|(?P<output>output)) -->$")
FENCE = re.compile(r"^(?P<indent> *)(?P<fence>```+|~~~+)(?P<info>[^`]*)$")
KINDS = {"run", "cmake", "program", "file", "skip", "text"}
# The fence languages of code: such a block must be run, built or skipped.
CODE_LANGUAGES = {"sh", "bash", "console", "shell", "cmake", "cpp", "c++", "c"}

# The programs that the manual's commands build when they name no file of the
# checkout: a program of the layer, a test through the kit, and a C++98 unit.
PROGRAMS = {
    "my_program": """#include "MMAlertObject.h"
#include "MMDebug.h"

int main() {
  MMDebug debug;
  debug.initialize2(nullptr, "my_program", 0, true);
  MMAlertObject alert(3, 1, nullptr, true);
  alert.setLibraryName("TL-2000");
  debug.mmDebug(0, 0, "LIB", "library %s online", alert.getLibraryName());
  return 0;
}
""",
    "my_test": """#include <cstdio>

#include "MMDebug.h"
#include "MMLibTesting.h"

int main() {
  mmlib::testing::Recorder recorder;
  recorder.setDebugLevel(3);
  MMDebug log;
  log.mmDebug(2, 0, "DRV", "drive %d ready", 12);
  log.mmdebug(4, 0, "suppressed");
  const bool ok = recorder.messages().size() == 1 && recorder.messages()[0].prefix == "[DRV]" &&
                  recorder.messages()[0].text == "drive 12 ready";
  std::puts(ok ? "my_test: passed" : "my_test: FAILED");
  return ok ? 0 : 1;
}
""",
    "legacy": """// A unit of a program that is still built as C++98.
#include "MMAlertObject.h"
#include "MMDebug.h"

void reportLegacy(MMDebug& debug) {
  MMAlertObject alert(3, 1, 0, true);
  alert.setDriveId(12);
  debug.mmError(0, 0, "ALERT", "drive %d: type %d", alert.getDriveId(), alert.getAlertType());
}
""",
}


class Block:
    def __init__(self, page, line, info, text, kind, arg, is_output):
        self.page, self.line, self.info, self.text = page, line, info, text
        self.kind, self.arg, self.is_output = kind, arg, is_output

    def where(self):
        return f"{self.page}:{self.line}"


def pages(source):
    found = [os.path.join(source, name)
             for name in ("README.md", "CONTRIBUTING.md", "bench/README.md",
                          "tests/package/README.md")]
    doc = os.path.join(source, "doc")
    found += sorted(os.path.join(doc, name) for name in os.listdir(doc) if name.endswith(".md"))
    return found


def read_blocks(path, source, problems):
    """The fenced blocks of a page with their marks; unmarked ones are problems."""
    page = os.path.relpath(path, source)
    lines = open(path, encoding="utf-8").read().split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        opening = FENCE.match(lines[i])
        if not opening:
            i += 1
            continue
        start = i
        fence = opening.group("fence")
        info = opening.group("info").strip()
        body = []
        i += 1
        while i < len(lines) and not lines[i].strip().startswith(fence):
            body.append(lines[i][len(opening.group("indent")):])
            i += 1
        i += 1
        previous = lines[start - 1].strip() if start > 0 else ""
        mark = MARK.match(previous)
        where = f"{page}:{start + 1}"
        if not mark:
            problems.append(f"{where}: a ```{info} block without a mark on the line before it")
            continue
        kind, arg = mark.group("kind"), mark.group("arg")
        is_output = bool(mark.group("output"))
        if not is_output and kind not in KINDS:
            problems.append(f"{where}: unknown mark 'example: {kind}'")
            continue
        if kind == "skip" and not (arg and arg.startswith("(") and arg.endswith(")")):
            problems.append(f"{where}: a skipped block says why: <!-- example: skip (reason) -->")
        if (is_output or kind == "text") and info.lower() in CODE_LANGUAGES:
            problems.append(f"{where}: a ```{info} block is code: run it, build it or skip it")
        if kind == "file" and not arg:
            problems.append(f"{where}: 'example: file' names the file it copies")
        blocks.append(Block(page, start + 1, info, "\n".join(body) + "\n", kind, arg, is_output))
    return blocks


class Runner:
    def __init__(self, source, build, work):
        self.source, self.build, self.work = source, build, work
        self.prefix = os.path.join(work, "prefix")
        self.slow = os.environ.get("MMLIB_MANUAL_SLOW") == "1"
        self.env = dict(os.environ)
        self.env["PKG_CONFIG_PATH"] = os.path.join(self.prefix, "lib", "pkgconfig")
        self.env.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        # Messages as the manual quotes them: plain quotes, English.
        self.env["LC_ALL"] = "C"
        # The format checker's cache in the scratch directory, not the user's.
        self.env["MMLIB_FORMAT_CHECK_CACHE_DIR"] = os.path.join(work, "format-check-cache")
        for variable in ("LD_LIBRARY_PATH", "WENLO_DEBUG_LEVEL", "CMAKE_PREFIX_PATH"):
            self.env.pop(variable, None)
        self.counts = {"run": 0, "skipped": 0, "failed": 0}

    def install(self):
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        done = subprocess.run(["cmake", "--install", self.build, "--prefix", self.prefix],
                              capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"installing {self.build} failed:\n{done.stdout}{done.stderr}")

    def scratch(self, page):
        """A directory that looks like a checkout, for the blocks of one page."""
        directory = os.path.join(self.work, re.sub(r"[^A-Za-z0-9]+", "_", page))
        os.makedirs(directory)
        for name in os.listdir(self.source):
            if name not in (".git", "build"):
                os.symlink(os.path.join(self.source, name), os.path.join(directory, name))
        for name, text in PROGRAMS.items():
            with open(os.path.join(directory, name + ".cpp"), "w") as program:
                program.write(text)
        return directory

    def localise(self, text):
        return text.replace(PREFIX_IN_TEXT, self.prefix)

    def shell(self, script, cwd):
        done = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", self.localise(script)],
                              cwd=cwd, env=self.env, capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    def run_page(self, blocks):
        cwd = self.scratch(blocks[0].page)
        last = None  # (block, output) of the nearest run or program
        for block in blocks:
            if block.is_output:
                if last is None:
                    self.fail(block, "an output block with no run or program before it", "")
                elif last[1] is not None:
                    self.compare(block, last)
                continue
            handler = getattr(self, "do_" + block.kind)
            result = handler(block, cwd)
            if block.kind in ("run", "program"):
                last = (block, result)

    def note(self, block, text):
        print(f"{block.where()}: {text}")

    def fail(self, block, why, output):
        self.counts["failed"] += 1
        print(f"{block.where()}: FAILED: {why}")
        if output:
            print("  " + output.rstrip("\n").replace("\n", "\n  "))

    def ran(self, block, what):
        self.counts["run"] += 1
        self.note(block, what)

    def do_skip(self, block, cwd):
        self.counts["skipped"] += 1
        self.note(block, f"skipped {block.arg}")

    def do_text(self, block, cwd):
        pass

    def do_run(self, block, cwd):
        if block.arg == "(slow)" and not self.slow:
            self.counts["skipped"] += 1
            self.note(block, "skipped (slow: it builds the project; MMLIB_MANUAL_SLOW=1 runs it)")
            return None
        rc, output = self.shell(block.text, cwd)
        should_fail = block.arg == "(fails)"
        if (rc != 0) != should_fail:
            self.fail(block, f"exit status {rc}" + (", expected a failure" if should_fail else ""),
                      output)
            return None
        self.ran(block, "ran" + (" (failed, as it should)" if should_fail else ""))
        return output

    def do_cmake(self, block, cwd):
        """The snippet in a consumer's CMakeLists.txt, after the executables it
        names (my_program, my_test: the scratch directory's programs) and a
        find_package(MMLib) when it has none; configured against the prefix,
        built, and each program run."""
        project = os.path.join(cwd, f"cmake_{block.line}")
        os.makedirs(project)
        lists = "cmake_minimum_required(VERSION 3.25)\nproject(example CXX)\n"
        programs = [name for name in PROGRAMS if re.search(rf"\b{name}\b", block.text)]
        for name in programs:
            shutil.copy(os.path.join(cwd, name + ".cpp"), project)
            lists += f"add_executable({name} {name}.cpp)\n"
        if "find_package(MMLib" not in block.text:
            lists += "find_package(MMLib 1 REQUIRED)\n"
        with open(os.path.join(project, "CMakeLists.txt"), "w") as out:
            out.write(lists + self.localise(block.text))
        script = (f"cmake -S {project} -B {project}/build -G Ninja -DCMAKE_PREFIX_PATH={self.prefix}"
                  f" >/dev/null\ncmake --build {project}/build >/dev/null\n")
        script += "".join(f"{project}/build/{name}\n" for name in programs)
        rc, output = self.shell(script, cwd)
        if rc != 0:
            self.fail(block, f"the snippet does not configure, build and run (exit status {rc})",
                      output)
            return
        self.ran(block, "configured, built" + (f" and ran {', '.join(programs)}" if programs else ""))

    def do_program(self, block, cwd):
        if block.arg and block.arg.endswith(".cpp"):
            # A file that the run blocks after it compile, as the page shows.
            with open(os.path.join(cwd, block.arg), "w") as program:
                program.write(block.text)
            self.note(block, f"written to {block.arg} for the blocks below")
            return None
        name = f"program_{block.line}"
        source = os.path.join(cwd, name + ".cpp")
        with open(source, "w") as program:
            program.write(block.text)
        packages = "mmlib-testing mmlib-log" if block.arg == "testing" else "mmlib-log"
        script = (f"c++ -std=c++17 -Wall -Wextra -Werror {name}.cpp -o {name} "
                  f"$(pkg-config --cflags --libs {packages}) "
                  f"-Wl,-rpath,$(pkg-config --variable=libdir mmlib)")
        rc, output = self.shell(script, cwd)
        if rc != 0:
            self.fail(block, "the program does not compile", output)
            return None
        rc, output = self.shell(f"./{name}", cwd)
        if rc != 0:
            self.fail(block, f"the program exits with {rc}", output)
            return None
        self.ran(block, "compiled and ran")
        return output

    def do_file(self, block, cwd):
        """Every line of code of the block stands in the file, in the same order;
        the block may leave lines out and add comment lines of its own."""
        path = os.path.join(self.source, block.arg)
        if not os.path.isfile(path):
            self.fail(block, f"{block.arg} does not exist", "")
            return
        wanted = [line.strip() for line in block.text.split("\n")]
        wanted = [line for line in wanted if line and not line.startswith("//")]
        have = [line.strip() for line in open(path, encoding="utf-8").read().split("\n")]
        at = 0
        for line in wanted:
            while at < len(have) and have[at] != line:
                at += 1
            if at == len(have):
                self.fail(block, f"'{line}' is not in {block.arg} (or not in this order)", "")
                return
            at += 1
        self.ran(block, f"its {len(wanted)} lines of code stand in {block.arg}")

    def compare(self, block, last):
        def words(text):
            return " ".join(text.split())
        expected = words(self.localise(block.text))
        pattern = ".*?".join(re.escape(part) for part in expected.split("..."))
        actual = words(last[1])
        if re.fullmatch(pattern, actual, re.DOTALL):
            self.ran(block, f"the output of {last[0].where()}, as stated")
        else:
            self.fail(block, f"the output of {last[0].where()} differs from the block", last[1])


def main(argv):
    check_only = len(argv) == 3 and argv[1] == "--check-marks"
    if not check_only and len(argv) != 4:
        sys.exit(__doc__)
    source = os.path.abspath(argv[2] if check_only else argv[1])
    problems = []
    by_page = [read_blocks(path, source, problems) for path in pages(source)]
    if problems:
        print("\n".join(problems))
        print(f"{len(problems)} block(s) unmarked or wrongly marked")
        return 1
    total = sum(len(blocks) for blocks in by_page)
    if check_only:
        print(f"every one of the {total} fenced blocks is marked")
        return 0
    # As the package tests: skipped without their tools, unless CI requires them.
    for tool in ("pkg-config", "c++", "ninja"):
        if shutil.which(tool) is None:
            if os.environ.get("MMLIB_REQUIRE_TOOLS"):
                sys.exit(f"{tool} is not on the PATH, and MMLIB_REQUIRE_TOOLS is set")
            print(f"MMLIB_TEST_SKIPPED: {tool} is not on the PATH")
            return 0
    runner = Runner(source, os.path.abspath(argv[2]), os.path.abspath(argv[3]))
    runner.install()
    for blocks in by_page:
        if blocks:
            runner.run_page(blocks)
    counts = runner.counts
    print(f"{total} blocks: {counts['run']} checked, {counts['skipped']} skipped, "
          f"{counts['failed']} failed")
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
