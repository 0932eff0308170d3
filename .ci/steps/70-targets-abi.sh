#!/usr/bin/env bash
# 70-targets-abi.sh: the shipped targets and their recorded binary interfaces.
# SPDX-License-Identifier: MIT
#
# The recorded ABI of x86-64 (g++ 12), then powerpc64 and powerpc64le
# cross-built, every test run under qemu-user and each target's recorded ABI
# compared. The package tests there use pkg-config and clang++ (for the target,
# with --target) too, and a missing one fails them.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++-12 libgtest-dev binutils abigail-tools \
  g++-powerpc64-linux-gnu g++-powerpc64le-linux-gnu qemu-user pkg-config clang

export MMLIB_REQUIRE_TOOLS=1
for preset in abi ppc64 ppc64le; do
  echo "-- cmake --workflow --preset $preset"
  start=$SECONDS
  cmake --workflow --preset "$preset"
  echo "-- $preset: $((SECONDS - start)) s"
done
