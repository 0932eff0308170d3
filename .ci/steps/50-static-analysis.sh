#!/usr/bin/env bash
# 50-static-analysis.sh: static analysis of the library, the stand-in and the format checker.
# SPDX-License-Identifier: MIT
#
# That is src/, platform/ and tools/mmlib-format-check/: gcc and clang builds
# with -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror (MMLIB_WERROR, on
# in both presets), the clang build's tests, clang-tidy with the checks of
# .clang-tidy, and cppcheck. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ clang libclang-rt-14-dev clang-tidy cppcheck \
  libgtest-dev libgmock-dev libclang-16-dev

echo "-- gcc -Werror: the default preset"
cmake --preset default >/dev/null
cmake --build --preset default

echo "-- clang -Werror: cmake --workflow --preset clang"
cmake --workflow --preset clang

sources=(src/*/*.cpp platform/src/*.cpp tools/mmlib-format-check/src/*.cpp)

echo "-- clang-tidy"
# Findings go to standard output; standard error only counts the warnings
# of system headers that .clang-tidy's header filter hides. One source per
# run, as many runs at once as there are processors; any finding fails xargs.
printf '%s\0' "${sources[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy-14 -p build/clang --quiet \
  2> >(grep -v ' warnings\? generated\.$' >&2)
echo "clang-tidy: no findings in ${#sources[@]} sources"

# functionConst is suppressed: the accessors and the platform's operations are
# non-const by contract (the same reason as in .clang-tidy).
echo "-- cppcheck"
cppcheck --enable=warning,style,performance,portability --inconclusive --std=c++17 \
  --language=c++ -I include -I platform/include -I src/logging --inline-suppr \
  --suppress=functionConst --error-exitcode=1 --quiet src platform/src
# The checker's own sources against the libclang headers it was configured with.
libclang_include="$(sed -n 's|^MMLIB_LIBCLANG_INCLUDE_DIR:PATH=||p' build/clang/CMakeCache.txt)"
cppcheck --enable=warning,style,performance,portability --inconclusive --std=c++17 \
  --language=c++ -I include -I "$libclang_include" --inline-suppr \
  --suppress=functionConst --suppress=missingIncludeSystem --error-exitcode=1 --quiet \
  tools/mmlib-format-check/src
echo "cppcheck: no findings in src/, platform/src/ and tools/mmlib-format-check/src/"
