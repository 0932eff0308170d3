#!/usr/bin/env bash
# 30-fuzz.sh: the libFuzzer targets (clang 14, ASan and UBSan): the corpus replayed, then fuzzed.
# SPDX-License-Identifier: MIT
#
# Each target is fuzzed for a bounded time, all of them at once. New inputs go to
# a scratch directory; fuzz/corpus/ is only read. A finding fails the step and
# prints the input that caused it.
#
#   MMLIB_FUZZ_SECONDS  time per target (default 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build clang libclang-rt-14-dev libgtest-dev libgmock-dev

echo "-- cmake --workflow --preset fuzz"
cmake --workflow --preset fuzz

seconds="${MMLIB_FUZZ_SECONDS:-30}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
targets=(fuzz_format fuzz_prefix fuzz_alert fuzz_gate_format)
declare -A pid
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  build/fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$scratch/$target/" \
    "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1 &
  pid[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pid[$target]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")"
    echo "$target: ${runs:-?} inputs in ${seconds} s, no finding"
  else
    failed=1
    echo "$target: FAILED"
    tail -n 60 "$scratch/$target.log"
    for artifact in "$scratch/$target"/crash-* "$scratch/$target"/leak-* \
                    "$scratch/$target"/timeout-* "$scratch/$target"/oom-*; do
      [ -e "$artifact" ] || continue
      echo "input $(basename "$artifact") (base64):"
      base64 -w 0 "$artifact"
      echo
    done
  fi
done
exit "$failed"
