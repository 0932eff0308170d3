#!/usr/bin/env bash
# build_graph.sh: what mmlib_check_formats() adds to a build, beside the same build without it.
# SPDX-License-Identifier: MIT
#
# Generates a shared library of 100 sources (each with <map>, <string>,
# <vector> and <algorithm> code and 20 message calls; 10 of them include one
# header that has calls of its own), configures it twice, with and without
# mmlib_check_formats(), and builds both side by side with Ninja, RelWithDebInfo
# (-O2 -g), JOBS jobs (default 2; CPUS="0,1" pins the whole run to those cores
# with taskset):
#   full      the first build of each
#   source    one source edited
#   header    the header edited: exactly its 10 includers are checked
#   nothing   a second build after a passing one: nothing to do
#   database  mmlib-format-check -p over the build's database, twice
#             (the second against the first with the cache the first filled)
#   fresh     a new build directory of the unchanged tree: the check's time
#             against the first build's check time (the cache again)
# The check's time is the time of the checker's processes themselves, summed
# (each is run through a wrapper that logs it); each build's time is its
# wall-clock time and its processor time (user and system, of every process
# of the build), which the load of a shared machine changes less. The builds run with a scratch cache ($XDG_CACHE_HOME), the
# database runs with another (MMLIB_FORMAT_CHECK_CACHE_DIR), both empty at the
# start.
#
# It needs GNU time (Debian's time), bc and, for CPUS, taskset. UNITS=<n> makes
# fewer sources, for a trial of the script itself (at least 11).
#
# Usage: bench/format_check/build_graph.sh <mmlib-format-check> <library build dir>
set -euo pipefail
checker=$(realpath "$1")
build=$(realpath "$2")
jobs=${JOBS:-2}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "${CPUS:-}" ]; then
  exec_pinned=(taskset -c "$CPUS")
else
  exec_pinned=()
fi
units=${UNITS:-100}  # fewer for a trial of the script itself
includers=10
calls_per_unit=20

tree=$work/tree
mkdir -p "$tree/src" "$work/xdg" "$work/database-cache"
unset MMLIB_FORMAT_CHECK_CACHE_DIR
export XDG_CACHE_HOME=$work/xdg

# The header that 10 of the sources include, with message calls of its own.
cat >"$tree/src/shared_report.h" <<'EOF'
#ifndef SHARED_REPORT_H
#define SHARED_REPORT_H
#include <algorithm>
#include <string>
#include <vector>
#include "MMDebug.h"
inline void sharedReport(MMDebug& debug, std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  debug.mmdebug(2, 0, "%zu names, first %s", names.size(), names.empty() ? "" : names[0].c_str());
  debug.DebugMM(3, 0, "SHR", "S1", "last %s", names.empty() ? "" : names.back().c_str());
}
#endif
EOF
for ((u = 0; u < units; ++u)); do
  {
    echo '#include <algorithm>'
    echo '#include <map>'
    echo '#include <string>'
    echo '#include <vector>'
    echo '#include "MMDebug.h"'
    ((u < includers)) && echo '#include "shared_report.h"'
    echo "namespace unit$u {"
    echo 'struct Record { std::string name; long long bytes; int slot; };'
    echo 'std::map<std::string, long long> totals(std::vector<Record> records) {'
    echo '  std::sort(records.begin(), records.end(),'
    echo '            [](const Record& a, const Record& b) { return a.name < b.name; });'
    echo '  std::map<std::string, long long> sums;'
    echo '  for (const Record& record : records) sums[record.name] += record.bytes;'
    echo '  return sums;'
    echo '}'
    echo 'void report(MMDebug& debug, const std::vector<Record>& records) {'
    echo '  const std::map<std::string, long long> sums = totals(records);'
    echo '  const auto largest = std::max_element(records.begin(), records.end(),'
    echo '      [](const Record& a, const Record& b) { return a.bytes < b.bytes; });'
    for ((c = 0; c < calls_per_unit / 5; ++c)); do
      echo "  debug.mmdebug(2, 0, \"pass %d of %zu\", $c, records.size());"
      echo "  debug.mmError(1, 0, \"LIB\", \"moved %I64d bytes\", largest->bytes);"
      echo "  debug.DebugMM(3, 0, \"DRV\", \"A$c\", \"drive %u ready\", ${c}u);"
      echo "  debug.DebugMM(3, 0, \"DRV\", largest->bytes, $c, \"slot %d\", largest->slot);"
      echo "  debug.mmDebug(2, 0, \"SUM\", \"%s holds %lld\", largest->name.c_str(), sums.at(largest->name));"
    done
    ((u < includers)) && echo '  sharedReport(debug, {largest->name});'
    echo '}'
    echo "}  // namespace unit$u"
  } >"$tree/src/unit$u.cpp"
done
cat >"$tree/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(FormatCheckBuildGraph LANGUAGES CXX)
include("$root/cmake/MMLibCheckFormats.cmake")
file(GLOB sources CONFIGURE_DEPENDS src/*.cpp)
add_library(generated SHARED \${sources})
target_include_directories(generated PRIVATE "$root/include" "$build/include" "$root/platform/include")
set_target_properties(generated PROPERTIES CXX_STANDARD 17)
if(CHECK)
  mmlib_check_formats(generated)
endif()
EOF

# The checker as the builds run it, its own time logged per process.
checks_log=$work/checks.log
cat >"$work/timed-checker" <<EOF
#!/usr/bin/env bash
start=\$(date +%s%N)
"$checker" "\$@"
status=\$?
echo "\$((\$(date +%s%N) - start)) \${@: -1}" >>"$checks_log"
exit \$status
EOF
# The last argument is the compile's source, which the log names.
chmod +x "$work/timed-checker"

configure() {  # configure <build dir> <ON|OFF>
  local checked=()
  [ "$2" = ON ] && checked=(-DMMLIB_FORMAT_CHECK_EXECUTABLE="$work/timed-checker")
  cmake -S "$tree" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHECK="$2" \
    "${checked[@]}" >/dev/null
}
seconds() {  # seconds <command...>: its wall-clock seconds; its processor seconds in $work/cpu
  /usr/bin/time -f '%e %U %S' -o "$work/time" "${exec_pinned[@]}" "$@" >"$work/last.out" 2>&1 ||
    { cat "$work/last.out" >&2; return 1; }
  awk '{ printf "%.2f", $2 + $3 >"'"$work/cpu"'"; printf "%.2f", $1 }' "$work/time"
}
check_seconds() {  # the checker's time logged since the log was emptied, summed
  awk '{ sum += $1 } END { printf "%.2f", sum / 1e9 }' "$checks_log"
}
checks_run() { wc -l <"$checks_log" | tr -d ' '; }
build_both() {  # build_both <label>: builds without, then with; prints the row
  local without with without_cpu with_cpu
  : >"$checks_log"
  without=$(seconds cmake --build "$work/without" -j "$jobs")
  without_cpu=$(cat "$work/cpu")
  with=$(seconds cmake --build "$work/with" -j "$jobs")
  with_cpu=$(cat "$work/cpu")
  printf '%-9s without %7.2f s (cpu %7.2f s)   with %7.2f s (cpu %7.2f s)   ratio %.2f (cpu %.2f)   checks %3d (%s s of checker)\n' \
    "$1" "$without" "$without_cpu" "$with" "$with_cpu" "$(echo "$with / $without" | bc -l)" \
    "$(echo "$with_cpu / $without_cpu" | bc -l)" "$(checks_run)" "$(check_seconds)"
}

configure "$work/without" OFF
configure "$work/with" ON
echo "$units sources of $calls_per_unit calls, Ninja -j $jobs${CPUS:+ on cores $CPUS}, RelWithDebInfo, $(g++ --version | head -1)"
build_both full
first_check=$(check_seconds)

# An edit, not a touch: a cache of findings must not take the place of the
# check of a source whose content changed.
echo '// edited' >>"$tree/src/unit$((units / 2)).cpp"
build_both source

echo '// edited' >>"$tree/src/shared_report.h"
build_both header
checked=$(awk '{ print $2 }' "$checks_log" | sed 's|.*/||' | sort -V | tr '\n' ' ')
expected=$(for ((u = 0; u < includers; ++u)); do printf 'unit%d.cpp ' "$u"; done)
if [ "$checked" != "$expected" ]; then
  echo "the header's edit checked: $checked; its includers are: $expected" >&2
  exit 1
fi
echo "          checked exactly the header's includers: $checked"

: >"$checks_log"
cmake --build "$work/with" -j "$jobs" >"$work/last.out"
if [ "$(checks_run)" != 0 ] || ! grep -q 'no work to do' "$work/last.out"; then
  echo "a second build after a passing one did work:" >&2
  cat "$work/last.out" >&2
  exit 1
fi
echo "nothing   a second build: no work to do, no check"

export MMLIB_FORMAT_CHECK_CACHE_DIR=$work/database-cache
first=$(seconds "$checker" -p "$work/with" -j "$jobs")
second=$(seconds "$checker" -p "$work/with" -j "$jobs")
printf 'database  first %7.2f s   second %7.2f s   ratio %.2f\n' "$first" "$second" \
  "$(echo "$second / $first" | bc -l)"
unset MMLIB_FORMAT_CHECK_CACHE_DIR

configure "$work/fresh" ON
: >"$checks_log"
fresh_build=$(seconds cmake --build "$work/fresh" -j "$jobs")
printf 'fresh     build %7.2f s   check %s s against the first build'"'"'s %s s   ratio %.2f\n' \
  "$fresh_build" "$(check_seconds)" "$first_check" "$(echo "$(check_seconds) / $first_check" | bc -l)"
