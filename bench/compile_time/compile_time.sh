#!/usr/bin/env bash
# compile_time.sh: the compile time that the call-site gate costs its users.
# SPDX-License-Identifier: MIT
#
# The units are generated: 1,000 gated statements of mixed methods (MMLIB_LOG
# and the rate-limited macros over every overload), the same 1,000 direct calls,
# and units that include only MMLibLog.h or only MMDebug.h, each compiled -c at
# each optimisation level asked (-O2 unless told), the median of 5 runs per
# compiler, in CPU seconds; with -i, the instructions that each compile executes
# instead (valgrind's callgrind, one run: a figure that other work on a loaded
# machine does not disturb, in billions).
#
#   bench/compile_time/compile_time.sh [-n RUNS] [-i] [-O LEVEL]... [-I DIR]... [COMPILER...]
#
# COMPILER defaults to g++ and clang++; -I adds include directories (the
# default: this tree's include/, platform/include/ and build/default/include/
# for MMLibVersion.h). Prints one line per unit and compiler: seconds, and the
# ratios that the goals name.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
runs=5
count=false
figures_in=s
levels=()
includes=()
while getopts "n:iO:I:" option; do
  case $option in
    n) runs=$OPTARG ;;
    i)
      count=true
      figures_in=G
      ;;
    O) levels+=("$OPTARG") ;;
    I) includes+=("-I$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
compilers=("$@")
[ ${#compilers[@]} -gt 0 ] || compilers=(g++ clang++)
[ ${#levels[@]} -gt 0 ] || levels=(2)
if [ ${#includes[@]} -eq 0 ]; then
  version_dir="$(dirname "$(find "$root/build" -path '*/include/MMLibVersion.h' -print -quit 2>/dev/null)")"
  [ -n "$version_dir" ] || { echo "no MMLibVersion.h: configure a build first" >&2; exit 2; }
  includes=("-I$root/include" "-I$root/platform/include" "-I$version_dir")
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One statement of each method and macro in turn; every format is a literal
# of its own.
statement() {
  local i=$1 kind=$(($1 % 10)) macro="MMLIB_LOG(debug, "
  case $(($1 % 4)) in
    1) macro="MMLIB_LOG_EVERY_N(10, debug, " ;;
    2) macro="MMLIB_LOG_FIRST_N(3, debug, " ;;
    3) macro="MMLIB_LOG_EVERY_SEC(2.5, debug, " ;;
  esac
  local call
  case $kind in
    0) call="mmdebug, level, 0, \"copied %I64d bytes $i\", bytes" ;;
    1) call="mmdebug, level, 0, 0, \"drive %d slot $i\", drive" ;;
    2) call="mmerror, level, 0, \"robot %s failed $i\", serial" ;;
    3) call="mmDebug, level, 0, \"LIB\", \"slots %s $i of %d\", serial, drive" ;;
    4) call="mmError, level, 0, \"LIB\", \"failed: %d $i\", drive" ;;
    5) call="DebugMM, level, 0, \"DRV\", serial, \"drive %d ready $i\", drive" ;;
    6) call="DebugMM, level, 0, \"DRV\", bytes, drive, \"serial %s $i\", serial" ;;
    7) call="DebugMM, level, 0, \"SLT\", \"SLOT\", bytes, \"slot %d holds %s $i\", drive, serial" ;;
    8) call="mmdebug, level, 0, \"%5.1f%% done, %zu left $i\", ratio, left" ;;
    9) call="mmDebug, level, 0, \"LIB\", \"%-8s %08llx %c $i\", serial, bytes, letter" ;;
  esac
  if [ "$2" = gated ]; then
    echo "  ${macro}${call});"
  else
    echo "  debug.${call/, /(});"
  fi
}

unit() {
  local kind=$1
  echo '#include <cstddef>'
  if [ "$kind" = gated ]; then echo '#include "MMLibLog.h"'; else echo '#include "MMDebug.h"'; fi
  for f in $(seq 0 19); do
    echo "void log$f(MMDebug& debug, int level, long long bytes, int drive, const char* serial,"
    echo "          double ratio, std::size_t left, char letter) {"
    for s in $(seq 0 49); do statement $((f * 50 + s)) "$kind"; done
    echo "}"
  done
}
unit gated >"$work/gated.cpp"
unit direct >"$work/direct.cpp"
echo '#include "MMLibLog.h"' >"$work/include_log.cpp"
echo '#include "MMDebug.h"' >"$work/include_debug.cpp"

# median_seconds [-r REPEAT] <compiler> <argument>...: the compiler's CPU time
# (user and system), which other work on the machine disturbs less than the
# wall clock; each run the mean of REPEAT compiles (for the short units).
median_seconds() {
  local repeat=1
  if [ "$1" = -r ]; then
    repeat=$2
    shift 2
  fi
  if $count; then
    valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=/dev/null \
      "$@" -O"$level" -c -o "$work/unit.o" "${includes[@]}" 2>&1 >/dev/null |
      awk '/Collected/ { n += $4 } END { printf "%.3f\n", n / 1e9 }'
    return
  fi
  local times=() TIMEFORMAT="%U %S"
  for _ in $(seq "$runs"); do
    local cpu
    cpu=$({ time for _ in $(seq "$repeat"); do
      "$@" -O"$level" -c -o "$work/unit.o" "${includes[@]}" 2>/dev/null
    done; } 2>&1)
    times+=("$(echo "$cpu" | awk -v n="$repeat" '{ printf "%.3f", ($1 + $2) / n }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p"
}

ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
difference() { awk "BEGIN { printf \"%.3f\", $1 - $2 }"; }

for level in "${levels[@]}"; do
for cxx in "${compilers[@]}"; do
  checked=$(median_seconds "$cxx" -std=c++20 "$work/gated.cpp")
  unchecked=$(median_seconds "$cxx" -std=c++20 -DMMLIB_LOG_NO_FORMAT_CHECK "$work/gated.cpp")
  gated17=$(median_seconds "$cxx" -std=c++17 "$work/gated.cpp")
  direct=$(median_seconds "$cxx" -std=c++20 "$work/direct.cpp")
  log=$(median_seconds -r 4 "$cxx" -std=c++20 "$work/include_log.cpp")
  debug=$(median_seconds -r 4 "$cxx" -std=c++20 "$work/include_debug.cpp")
  log17=$(median_seconds -r 4 "$cxx" -std=c++17 "$work/include_log.cpp")
  debug17=$(median_seconds -r 4 "$cxx" -std=c++17 "$work/include_debug.cpp")
  if $count; then
    echo "$cxx ($("$cxx" -dumpversion)), -O$level, instructions (G = 10^9):"
  else
    echo "$cxx ($("$cxx" -dumpversion)), -O$level, median of $runs:"
  fi
  echo "  1,000 gated, C++20 with the check:       ${checked} ${figures_in}"
  echo "  1,000 gated, C++20 without it:           ${unchecked} ${figures_in}   check/without $(ratio "$checked" "$unchecked")"
  echo "  1,000 gated, C++17:                      ${gated17} ${figures_in}"
  echo "  1,000 direct calls, C++20:               ${direct} ${figures_in}   gated with check/direct $(ratio "$checked" "$direct"), without $(ratio "$unchecked" "$direct")"
  echo "  MMLibLog.h alone, C++20:                 ${log} ${figures_in}   MMDebug.h alone ${debug} ${figures_in}, difference $(difference "$log" "$debug") ${figures_in}"
  echo "  MMLibLog.h alone, C++17:                 ${log17} ${figures_in}   MMDebug.h alone ${debug17} ${figures_in}, difference $(difference "$log17" "$debug17") ${figures_in}"
done
done
