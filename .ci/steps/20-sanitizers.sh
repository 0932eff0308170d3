#!/usr/bin/env bash
# 20-sanitizers.sh: the whole test suite under ASan with UBSan, then under TSan, both with gcc.
# SPDX-License-Identifier: MIT
#
# The fuzz corpus replay is part of the suite. Any report fails its test, and so
# the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev libgmock-dev libasan8 libubsan1 libtsan2

for preset in asan tsan; do
  echo "-- cmake --workflow --preset $preset"
  cmake --workflow --preset "$preset"
done
