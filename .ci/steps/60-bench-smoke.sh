#!/usr/bin/env bash
# 60-bench-smoke.sh: smoke run of the benchmarks: each built and run once, briefly.
# SPDX-License-Identifier: MIT
#
# It proves that they build, load the null platform and run; it asserts nothing
# about time (the figures come from full runs, see bench/README.md).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libbenchmark-dev libspdlog-dev libgoogle-glog-dev

cmake --workflow --preset bench

out=$(mktemp)
trap 'rm -f "$out"' EXIT
build/bench/bench/mmlib_bench --benchmark_min_time=0.01 | tee "$out"
# Every comparison must have had both of its benchmarks run.
if grep -q "not run" "$out"; then
  echo "bench smoke: a comparison's benchmarks did not run" >&2
  exit 1
fi
echo "bench smoke: every benchmark ran"
