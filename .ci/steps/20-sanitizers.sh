#!/usr/bin/env bash
# 20-sanitizers.sh: the whole test suite (fuzz corpus replay included) under AddressSanitizer.
# SPDX-License-Identifier: MIT
#
# The whole test suite (fuzz corpus replay included) under AddressSanitizer
# with UndefinedBehaviorSanitizer, then under ThreadSanitizer, both with gcc.
# Any report fails its test, and so the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev libgmock-dev libasan8 libubsan1 libtsan2

for preset in asan tsan; do
  echo "-- cmake --workflow --preset $preset"
  cmake --workflow --preset "$preset"
done
