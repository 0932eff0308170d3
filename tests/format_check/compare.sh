#!/usr/bin/env bash
# compare.sh: the comparison table of the manual's "Checking formats" (doc/format-checks.md).
# SPDX-License-Identifier: MIT
#
# On the corpus, for each kind of mistake, how many of its wrong calls each
# check reports, and how many right calls each reports (false alarms).
#   (a) g++ -Wformat with MMLIB_CHECK_FORMATS
#   (b) clang++ -Wformat with MMLIB_CHECK_FORMATS
#   (c) the gate's C++20 compile-time check, g++ and clang++ with -std=c++20,
#       on the calls made through the gate's macros only
#   (d) mmlib-format-check
# A check "reports" a line when it prints a diagnostic of its format checking
# there (clang's refusal of a class object passed to "..." counts too; for
# the gate's check, the error of its format-string type at that line).
#
# Usage: tests/format_check/compare.sh <mmlib-format-check> <library build dir>
# (the build directory holds the generated MMLibVersion.h). Prints a
# Markdown table.
set -euo pipefail
checker=$(realpath "$1")
build=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
corpus=$here/corpus
gxx=${GXX:-g++}
clangxx=${CLANGXX:-clang++-14}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

includes=(-I "$root/include" -I "$build/include" -I "$root/platform/include" -I "$corpus")
declare -A standard=([calls_cxx98.cpp]=c++98 [calls_cxx17.cpp]=c++17)

# reported <tool> <file>: the "file:line" of each line the tool reports.
for unit in calls_cxx98.cpp calls_cxx17.cpp; do
  for tool in gxx clangxx; do
    compiler=${!tool}
    "$compiler" -std="${standard[$unit]}" -fsyntax-only -Wformat -DMMLIB_CHECK_FORMATS \
      "${includes[@]}" "$corpus/$unit" 2>&1 |
      grep -E "^[^ ]*$unit:[0-9]+:[0-9]+: (warning|error): .*(\[-W(error=)?(format|non-pod-varargs)[^]]*\]|cannot pass)" |
      sed -E "s|^.*($unit):([0-9]+):.*|\\1:\\2|" >>"$work/$tool" || true
  done
done
# The gate's check, at the user's line: g++ names it where the format-string
# type's constant expression is expanded, clang in the error itself.
for tool in gxx clangxx; do
  compiler=${!tool}
  "$compiler" -std=c++20 -fsyntax-only "${includes[@]}" "$corpus/calls_cxx17.cpp" 2>&1 |
    grep -E "calls_cxx17\.cpp:[0-9]+:[0-9]+: +(in .constexpr. expansion of|error: call to consteval function).*FormatString" |
    sed -E 's|^.*(calls_cxx17\.cpp):([0-9]+):.*|\1:\2|' >>"$work/gate_$tool" || true
done
grep -nE 'MMLIB_LOG|SLOT_LOG\(' "$corpus/calls_cxx17.cpp" | grep -v '#define' |
  sed -E 's|^([0-9]+):.*|calls_cxx17.cpp:\1|' >"$work/gated"
cmake -S "$corpus" -B "$work/db" -G Ninja -DCMAKE_CXX_COMPILER="$gxx" \
  "-DMMLIB_INCLUDE_DIRS=$root/include;$build/include;$root/platform/include" >/dev/null
"$checker" -p "$work/db" "$corpus/calls_cxx98.cpp" "$corpus/calls_cxx17.cpp" 2>/dev/null |
  grep -E ':[0-9]+:[0-9]+: (error|warning): ' |
  sed -E 's|^.*/([^/]+):([0-9]+):[0-9]+: .*|\1:\2|' >"$work/checker" || true
for tool in gxx clangxx checker gate_gxx gate_clangxx; do sort -u -o "$work/$tool" "$work/$tool"; done

# The corpus's marked lines: "file:line kind wrong|right".
for unit in calls_cxx98.cpp calls_cxx17.cpp; do
  grep -nE '// expect(-none)?\(' "$corpus/$unit" |
    sed -E "s|^([0-9]+):.*// expect(-none)?\\(([a-z0-9-]+)\\).*|$unit:\\1 \\3 \\2|" |
    awk '{ print $1, $2, ($3 == "-none" ? "right" : "wrong") }'
done >"$work/marked"

count() {  # count <tool> <kind> <wrong|right>: reported lines of that kind
  awk -v kind="$2" -v what="$3" '$2 == kind && $3 == what { print $1 }' "$work/marked" |
    grep -cxFf "$work/$1" || true
}
gated() {  # gated <tool> <kind> <wrong|right>: "caught of gated", or a dash for none gated
  local lines
  lines=$(awk -v kind="$2" -v what="$3" '$2 == kind && $3 == what { print $1 }' "$work/marked" |
    grep -xFf "$work/gated" || true)
  [ -n "$lines" ] || { echo "–"; return; }
  printf '%d of %d' "$(grep -cxFf "$work/$1" <<<"$lines" || true)" "$(wc -l <<<"$lines")"
}
total() {
  awk -v kind="$1" -v what="$2" '$2 == kind && $3 == what' "$work/marked" | wc -l
}

declare -A describe=(
  [wrong-type]="wrong argument type (int for %s, a text for %d, double for %d...)"
  [int-for-64]="32-bit integer for a 64-bit conversion (%I64d, %lld, %ld) and back"
  [i-form]="Windows I form left after the rewrite (%I64u, %I64x, %I32d, %Iu...)"
  [i-form-macro]="the same, spelled through a macro (\"%\" MM_PRIu64)"
  [missing]="missing argument"
  [extra]="extra argument (a warning)"
  [percent-n]="%n"
  [unknown]="conversion the C library does not know"
  [class]="class object passed to ... (std::string, smart pointer)"
  [lone]="format not a literal, with no argument after it (a text read as a format)"
  [constant]="wrong call through a constant format (static const char* const)"
)
echo "| Mistake in the corpus | wrong calls | g++ -Wformat | clang -Wformat | gate C++20, g++ / clang (gated calls) | mmlib-format-check |"
echo "|---|---|---|---|---|---|"
for kind in wrong-type int-for-64 i-form i-form-macro missing extra percent-n unknown class lone \
  constant; do
  n=$(total "$kind" wrong)
  printf '| %s | %d | %d | %d | %s / %s | %d |\n' "${describe[$kind]}" "$n" \
    "$(count gxx "$kind" wrong)" "$(count clangxx "$kind" wrong)" \
    "$(gated gate_gxx "$kind" wrong)" "$(gated gate_clangxx "$kind" wrong)" \
    "$(count checker "$kind" wrong)"
done
wrong=$(awk '$3 == "wrong"' "$work/marked" | wc -l)
right=$(awk '$3 == "right"' "$work/marked" | wc -l)
all() { awk -v what="$2" '$3 == what { print $1 }' "$work/marked" | grep -cxFf "$work/$1" || true; }
allGated() {  # allGated <tool> <wrong|right>
  local lines
  lines=$(awk -v what="$2" '$3 == what { print $1 }' "$work/marked" | grep -xFf "$work/gated" || true)
  printf '%d of %d' "$(grep -cxFf "$work/$1" <<<"$lines" || true)" "$(wc -l <<<"$lines")"
}
printf '| **all wrong calls caught** | %d | %d | %d | %s / %s | %d |\n' "$wrong" \
  "$(all gxx wrong)" "$(all clangxx wrong)" "$(allGated gate_gxx wrong)" \
  "$(allGated gate_clangxx wrong)" "$(all checker wrong)"
printf '| **false alarms** on right calls | %d | %d | %d | %s / %s | %d |\n' "$right" \
  "$(all gxx right)" "$(all clangxx right)" "$(allGated gate_gxx right)" \
  "$(allGated gate_clangxx right)" "$(all checker right)"
printf '| of them right %%I64d calls | %d | %d | %d | %s / %s | %d |\n' "$(total right-i64d right)" \
  "$(count gxx right-i64d right)" "$(count clangxx right-i64d right)" \
  "$(gated gate_gxx right-i64d right)" "$(gated gate_clangxx right-i64d right)" \
  "$(count checker right-i64d right)"
