#!/usr/bin/env bash
# gcc_options_test.sh: every option g++ lists and accepts on a clean unit, checked with exit 0.
# SPDX-License-Identifier: MIT
#
# Usage: gcc_options_test.sh <mmlib-format-check> <g++> <work dir> <include dir>...
# The options are g++'s own (--help=common, optimizers, warnings, c++), a
# placeholder value filled in ("-Wformat=<0,2>" as -Wformat=2); an option
# counts when g++ compiles corpus/databases/clean_unit.cpp with it into an
# object, silently. Each is one entry of the database.
set -euo pipefail
checker=$(realpath "$1")
gxx=$2
work=$3
shift 3
unit=$(cd "$(dirname "$0")" && pwd)/corpus/databases/clean_unit.cpp
includes=()
for dir in "$@"; do includes+=("-I$dir"); done

rm -rf "$work"
mkdir -p "$work/objects"
cd "$work"

# One spelling per listed option: optional parts dropped, a range as its
# upper end, a choice as its first, any other placeholder as 1.
for class in common optimizers warnings c++; do
  "$gxx" --help="$class" | sed -n 's/^  \(-[^ ]*\).*/\1/p'
done | sed -e 's/\[[^]]*\]//g' -e 's/<[0-9]*,\([0-9]*\)>/\1/g' -e 's/<[^>]*>/1/g' \
  | grep -v '=$' | sort -u > listed.txt

# accepted <index> <option>: g++ builds an object with it, saying nothing.
accepts() {
  local object="objects/$1.o"
  "$gxx" "$2" "${includes[@]}" -c "$unit" -o "$object" >/dev/null 2>"objects/$1.err" &&
    [ ! -s "objects/$1.err" ] && [ "$(head -c 4 "$object" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ] &&
    printf '%s\n' "$2"
}
export -f accepts
export gxx unit
export includes_joined="${includes[*]}"
nl -ba -w1 -s' ' listed.txt |
  xargs -P "$(nproc)" -L 1 bash -c 'includes=($includes_joined); accepts "$0" "$1" || true' > accepted.txt
sort -o accepted.txt accepted.txt
count=$(wc -l < accepted.txt)
listed=$(wc -l < listed.txt)
[ "$count" -gt 0 ] || { echo "g++ accepted none of its $listed listed options: the list is wrong" >&2; exit 1; }

# The database: one entry per option, as a build would write it.
{
  echo '['
  first=1
  while IFS= read -r option; do
    [ $first -eq 1 ] || echo ','
    first=0
    printf '{"directory": "%s", "file": "%s", "arguments": ["%s", "%s"' "$work" "$unit" "$gxx" "$option"
    for include in "${includes[@]}"; do printf ', "%s"' "$include"; done
    printf ', "-c", "%s", "-o", "objects/out.o"]}' "$unit"
  done < accepted.txt
  echo ']'
} > compile_commands.json

status=0
"$checker" -p "$work" --verbose > findings.txt 2> notes.txt || status=$?
if [ "$status" -ne 0 ] || [ -s findings.txt ]; then
  echo "mmlib-format-check exited with $status on the database of g++'s options:" >&2
  cat findings.txt >&2
  grep -v '^mmlib-format-check: note: dropped' notes.txt | head -50 >&2
  exit 1
fi
dropped=$(grep -c "^mmlib-format-check: note: dropped '" notes.txt || true)
echo "$count of the $listed options g++ lists accepted on a clean unit; checked with exit 0 and no finding, $dropped dropped as clang refuses them"
