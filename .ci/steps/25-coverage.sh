#!/usr/bin/env bash
# 25-coverage.sh: line and branch coverage of src/, platform/src/ and testing/src/ by every test.
# SPDX-License-Identifier: MIT
#
# Runs `cmake --workflow --preset coverage` (g++ --coverage, gcovr) and prints
# the per-file tables and the summary; the HTML report stays under
# build/coverage/coverage/. There is no threshold: the report is a place to
# look, and only a failing test or a failed report fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev libgmock-dev gcovr pkg-config clang

cmake --workflow --preset coverage
