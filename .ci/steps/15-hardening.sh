#!/usr/bin/env bash
# Hardening of the shipped objects, libMMLib, the stand-in platform and the
# test kit's recording platform: full RELRO, a stack canary, NX and FORTIFY
# by checksec, and a GNU_STACK header that is not executable, for the default
# build and for a plain `cmake -S . -B build/plain` configure (no preset, no
# build type). The message shells of MMDebug must carry no canary check: it would
# cost the suppressed path (see README "Performance"); the helpers with the
# prefix buffer must.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ checksec binutils

echo "-- plain configure: cmake -S . -B build/plain"
cmake -S . -B build/plain >/dev/null
cmake --build build/plain --target MMLib WenloLib MMLibTestingPlatform

# check_hardened FILE: checksec's verdict, one field at a time.
check_hardened() {
  local file="$1" report field
  report="$(checksec --output=json --file="$file")"
  for field in '"relro":"full"' '"canary":"yes"' '"nx":"yes"' '"fortify_source":"yes"'; do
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

for build in build/default build/plain; do
  check_hardened "$build/lib/libMMLib.so.1.2.0"
  check_hardened "$build/Base64/libWenloLib.so"
  check_hardened "$build/lib/mmlib-testing/libWenloLib.so"
  check_shells "$build/lib/libMMLib.so.1.2.0"
done
echo "hardening: full RELRO, canary, NX and FORTIFY in libMMLib, the stand-in and the test kit"
