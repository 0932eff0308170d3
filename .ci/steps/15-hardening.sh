#!/usr/bin/env bash
# 15-hardening.sh: checksec and GNU_STACK on every shipped object.
# SPDX-License-Identifier: MIT
#
# Hardening of the shipped objects, libMMLib, the stand-in platform, the
# test kit's recording platform and the format checker's program
# (mmlib-format-check, a PIE): full RELRO, a stack canary, NX and FORTIFY
# by checksec, and a GNU_STACK header that is not executable, for the default
# build and for a plain `cmake -S . -B build/plain` configure (no preset, no
# build type). The message shells of MMDebug must carry no canary check: it would
# cost the suppressed path (see bench/README.md); the helpers with the
# prefix buffer must.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ checksec binutils libclang-16-dev clang-16

echo "-- plain configure: cmake -S . -B build/plain"
cmake -S . -B build/plain >/dev/null
cmake --build build/plain --target MMLib WenloLib MMLibTestingPlatform mmlib-format-check

# fortify_compiled BUILD TARGET: whether the sources of TARGET compile with
# _FORTIFY_SOURCE in BUILD: every compile command of a Ninja build, the
# target's flags in a Makefile build (one set for all its sources).
fortify_compiled() {
  local compiles
  if [ -f "$1/build.ninja" ]; then
    compiles="$(ninja -C "$1" -t commands "$2" | grep -F -- "CMakeFiles/$2.dir/" | grep -- ' -c ')"
  else
    compiles="$(find "$1" -path "*/CMakeFiles/$2.dir/flags.make" -exec grep -h '^CXX_DEFINES' {} +)"
  fi
  [ -n "$compiles" ] && ! grep -v -q -- '-D_FORTIFY_SOURCE=2' <<<"$compiles"
}

# check_hardened FILE [BUILD TARGET]: checksec's verdict, one field at a time.
# For a program (BUILD and TARGET given), a PIE too, and FORTIFY may show in
# its compile commands alone where no call of it has a size known when it
# compiles (checksec counts the __*_chk calls).
check_hardened() {
  local file="$1" build="${2:-}" target="${3:-}" report field fields
  report="$(checksec --output=json --file="$file")"
  fields=('"relro":"full"' '"canary":"yes"' '"nx":"yes"')
  if [ -n "$target" ]; then
    fields+=('"pie":"yes"')
    if grep -q '"fortified":"0"' <<<"$report"; then
      fortify_compiled "$build" "$target" ||
        { echo "$file: not compiled with -D_FORTIFY_SOURCE=2 (ninja -C $build -t commands $target)" >&2; return 1; }
      report+=" (FORTIFY: every source compiled with -D_FORTIFY_SOURCE=2, no call of a known size)"
    else
      fields+=('"fortify_source":"yes"')
    fi
  else
    fields+=('"fortify_source":"yes"')
  fi
  for field in "${fields[@]}"; do
    if ! grep -q "$field" <<<"$report"; then
      echo "$file: checksec does not report $field:" >&2
      echo "$report" >&2
      return 1
    fi
  done
  # Without the header the loader makes the stack executable.
  if ! grep -E -q 'GNU_STACK +(0x[0-9a-f]+ +){5}RW ' <<<"$(readelf -lW "$file")"; then
    echo "$file: no GNU_STACK header, or an executable stack:" >&2
    readelf -lW "$file" >&2
    return 1
  fi
  echo "$file: $report"
}

# check_shells FILE: which functions call __stack_chk_fail.
check_shells() {
  local file="$1" guarded
  guarded="$(objdump -d --no-show-raw-insn -C "$file" |
    awk '/^[0-9a-f]+ <.*>:$/ { name = $0 } /call.*<__stack_chk_fail@plt>/ { print name }' | sort -u)"
  if grep -E 'MMDebug::(mmdebug|mmerror|mmDebug|mmError|DebugMM)\(' <<<"$guarded"; then
    echo "$file: the message shells above carry a stack protector" >&2
    return 1
  fi
  if ! grep -q 'emitTagged' <<<"$guarded"; then
    echo "$file: the prefix helper emitTagged carries no stack protector:" >&2
    echo "$guarded" >&2
    return 1
  fi
  echo "$file: canary in the prefix helpers, none in the message shells"
}

version="$(sed -n 's/^project(MMLib VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
for build in build/default build/plain; do
  check_hardened "$build/lib/libMMLib.so.$version"
  check_hardened "$build/Base64/libWenloLib.so"
  check_hardened "$build/lib/mmlib-testing/libWenloLib.so"
  check_hardened "$build/bin/mmlib-format-check" "$build" mmlib-format-check
  check_shells "$build/lib/libMMLib.so.$version"
done
echo "hardening: full RELRO, canary, NX and FORTIFY in libMMLib, the stand-in, the test kit and the format checker (a PIE)"
