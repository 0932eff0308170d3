#!/usr/bin/env bash
# 36-format-check-libclang14.sh: mmlib-format-check still builds on libclang 14 and passes its tests there.
# SPDX-License-Identifier: MIT
#
# The checker is built on the newest libclang Debian ships (16, step 35); a
# machine with only Debian's libclang-14-dev builds it on that one. Only the
# checker, the libraries its --fix test runs a program on and the cache's unit
# tests are built, on libclang 14 (MMLIB_LIBCLANG_VERSION=14), and its
# format_check_* tests of the default preset run (the slow ones are step 35's
# and the full run's): each expectation that depends on clang's version holds
# with both.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build make g++ libclang-14-dev clang-14 clang-tools-14 clang-tidy-14 \
  python3 libgtest-dev libgmock-dev

build=build/format-check-14
export MMLIB_FORMAT_CHECK_CACHE_DIR="$PWD/$build/format-check-cache"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMMLIB_WERROR=ON -DMMLIB_TEST=ON \
  -DMMLIB_EXAMPLES=OFF -DMMLIB_FORMAT_CHECK=ON -DMMLIB_LIBCLANG_VERSION=14 >/dev/null
grep -q '^MMLIB_CLANG_RESOURCE_DIR:PATH=/usr/lib/llvm-14/' "$build/CMakeCache.txt" ||
  { echo "$build is not configured on libclang 14" >&2; exit 1; }
cmake --build "$build" --target mmlib-format-check MMLib WenloLib format_check_cache_tests
ctest --test-dir "$build" -R '^format_check_' -E '_installed$' -LE '^slow$' --output-on-failure
echo "mmlib-format-check: built on libclang 14, its tests passed"
