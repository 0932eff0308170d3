#!/usr/bin/env bash
# 35-format-check.sh: mmlib-format-check built, its corpus tests run, the project's calls checked.
# SPDX-License-Identifier: MIT
#
# The checker is built on libclang 16 (step 36 keeps it building on 14). Its
# corpus tests: the table test
# with g++'s and clang++'s databases, --fix, --export-fixes through
# clang-tools-14's clang-apply-replacements, NOLINT (compared with clang-tidy-14's
# reading), baselines and SARIF (each log validated by Microsoft's SARIF
# Multitool, from npm, with the rules of GitHub's code scanning), the databases
# of the cross compilers, mmlib_check_formats() in Ninja and Makefile builds
# (make). Then the formats of every message call in
# the project's own example, benchmarks, fuzzers and tests are checked, and in
# its powerpc64 and powerpc64le builds as their cross compilers compile them;
# any finding fails the step. Only the deliberately wrong sources are left out,
# by name: the checker's corpus and the calls that MMLIB_CHECK_FORMATS's own
# test expects warnings on. The cross presets' toolchains need qemu-user to
# configure, though nothing runs under it here.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build make g++ libclang-16-dev clang-16 clang-14 clang-tools-14 clang-tidy-14 python3 \
  libgtest-dev libgmock-dev libbenchmark-dev libspdlog-dev libgoogle-glog-dev \
  g++-powerpc64-linux-gnu g++-powerpc64le-linux-gnu qemu-user
# npm, for the SARIF Multitool: Debian's, unless a Node.js of its own is there.
command -v npm >/dev/null || need_packages npm

build=build/format-check
# The checks of this step keep their cache in the build, not in ~/.cache.
export MMLIB_FORMAT_CHECK_CACHE_DIR="$PWD/$build/format-check-cache"
# The Multitool's version pinned, so that a new release of its rules
# changes this step only on purpose.
multitool_dir="$build/sarif-multitool"
npm install --prefix "$multitool_dir" --no-save --no-audit --no-fund \
  @microsoft/sarif-multitool@5.7.0 >/dev/null
multitool="$multitool_dir/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool"
chmod u+x "$multitool"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMMLIB_WERROR=ON \
  -DMMLIB_TEST=ON -DMMLIB_EXAMPLES=ON -DMMLIB_BENCH=ON -DMMLIB_FORMAT_CHECK=ON -DMMLIB_LIBCLANG_VERSION=16 \
  -DMMLIB_SARIF_MULTITOOL="$PWD/$multitool" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The libraries too: the --fix test runs a program of fixed calls on them.
cmake --build "$build" --target mmlib-format-check MMLib WenloLib format_check_cache_tests

# The installed package's test needs the whole build installed: the README's
# test command runs it (.ci/run installs libclang for it).
echo "-- the checker's corpus tests"
ctest --test-dir "$build" -R '^format_check_' -E '_installed$' --output-on-failure

echo "-- the project's own calls"
deliberately_wrong='/tests/format_check/corpus/|/tests/package/format-checks/format_calls\.cpp|/tests/package/gate/format_calls\.cpp'
# CMake writes each entry's "file" on a line of its own.
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' "$build/compile_commands.json" |
  grep -Ev "$deliberately_wrong" | sort -u)
[ ${#files[@]} -gt 0 ] || { echo "no sources in $build/compile_commands.json" >&2; exit 1; }
"$build/bin/mmlib-format-check" -p "$build" "${files[@]}"
echo "mmlib-format-check: no finding in ${#files[@]} sources"

# The cross builds' own databases, as powerpc64-linux-gnu-g++ and
# powerpc64le-linux-gnu-g++ run them: a configure writes the database, no
# build is needed (nor the ABI tools).
for target in ppc64 ppc64le; do
  echo "-- the project's own calls, built for $target"
  cross=build/format-check-$target
  cmake --preset "$target" -B "$cross" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DMMLIB_ABI_CHECK=OFF >/dev/null
  mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' "$cross/compile_commands.json" |
    grep -Ev "$deliberately_wrong" | sort -u)
  [ ${#files[@]} -gt 0 ] || { echo "no sources in $cross/compile_commands.json" >&2; exit 1; }
  "$build/bin/mmlib-format-check" -p "$cross" --verbose "${files[@]}"
  echo "mmlib-format-check: no finding in ${#files[@]} sources of the $target build"
done
