#!/usr/bin/env bash
# run.sh: speed of mmlib-format-check against clang -fsyntax-only on the same files.
# SPDX-License-Identifier: MIT
#
# Both run with the same commands on a generated corpus of 200 translation units
# (each includes <string>, <vector>, <map> and MMDebug.h and makes 40 message
# calls of every method, a fifth of them C++98), timed serially (-j 1 against
# one clang after another) and with N jobs (-j N against xargs -P N), the median
# of RUNS runs each.
#
# Usage: bench/format_check/run.sh <mmlib-format-check> <library build dir> [jobs] [runs]
set -euo pipefail
checker=$(realpath "$1")
build=$(realpath "$2")
jobs=${3:-4}
runs=${4:-5}
clang=${CLANGXX:-clang++-14}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
units=200

for ((u = 0; u < units; ++u)); do
  {
    echo '#include <map>'
    echo '#include <string>'
    echo '#include <vector>'
    echo '#include "MMDebug.h"'
    echo "void unit$u(MMDebug& debug, const std::vector<std::string>& names, long long bytes) {"
    echo '  std::map<std::string, int> counts;'
    for ((c = 0; c < 8; ++c)); do
      echo "  debug.mmdebug(2, 0, \"pass %d of %s\", $c, names.at($c).c_str());"
      echo "  debug.mmError(1, 0, \"LIB\", \"moved %I64d bytes\", bytes);"
      echo "  debug.DebugMM(3, 0, \"DRV\", \"A$c\", \"drive %u ready\", ${c}u);"
      echo "  debug.DebugMM(3, 0, \"DRV\", bytes, $c, \"slot %zu\", names.size());"
      echo "  debug.DebugMM(3, 0, \"SLT\", \"label\", bytes, \"%s holds %d\", \"S$c\", counts[\"x\"]);"
    done
    echo '}'
  } >"$work/unit$u.cpp"
done
# The compile database, as CMake writes one.
{
  echo '['
  for ((u = 0; u < units; ++u)); do
    std=c++17
    ((u % 5 == 0)) && std=c++98
    [ "$u" -gt 0 ] && echo ','
    printf '{"directory": "%s", "file": "%s", "command": "%s -std=%s -O2 -I%s -I%s -I%s -o unit%d.o -c %s"}' \
      "$work" "$work/unit$u.cpp" "$clang" "$std" "$root/include" "$build/include" \
      "$root/platform/include" "$u" "$work/unit$u.cpp"
  done
  echo ']'
} >"$work/compile_commands.json"
# The floor: each file's own command, as -fsyntax-only.
for ((u = 0; u < units; ++u)); do
  std=c++17
  ((u % 5 == 0)) && std=c++98
  echo "$clang -std=$std -O2 -I$root/include -I$build/include -I$root/platform/include -fsyntax-only $work/unit$u.cpp"
done >"$work/floor.sh"

# The parse is what is timed against its floor: no result cache, which
# would answer every run after the first without parsing.
"$checker" --no-cache -p "$work" >/dev/null  # no finding expected, and warm caches
bash "$work/floor.sh"

median() {  # median <command...>: seconds, median of $runs runs
  local times=()
  for ((r = 0; r < runs; ++r)); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
report() {  # report <label> <checker seconds> <floor seconds>
  printf '%-8s checker %6.2f s (%5.1f files/s)   clang -fsyntax-only %6.2f s (%5.1f files/s)   ratio %.2f\n' \
    "$1" "$2" "$(echo "$units / $2" | bc -l)" "$3" "$(echo "$units / $3" | bc -l)" \
    "$(echo "$2 / $3" | bc -l)"
}
serial_checker=$(median "$checker" --no-cache -j 1 -p "$work")
serial_floor=$(median bash "$work/floor.sh")
report "-j 1" "$serial_checker" "$serial_floor"
parallel_checker=$(median "$checker" --no-cache -j "$jobs" -p "$work")
parallel_floor=$(median xargs -P "$jobs" -a "$work/floor.sh" -I{} sh -c {})
report "-j $jobs" "$parallel_checker" "$parallel_floor"
