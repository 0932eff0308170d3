#!/usr/bin/env bash
# 10-package.sh: the package checks once more, with every tool they use installed.
# SPDX-License-Identifier: MIT
#
# The tools: pkg-config for the pkg-config consumer, clang++ for the header and
# format checks, libclang for the format checker that the install test installs.
# In the default test run they are skipped when a tool is missing; here a
# missing tool fails them. They run against the build of the default workflow.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages pkg-config clang libclang-14-dev clang-14

MMLIB_REQUIRE_TOOLS=1 ctest --test-dir build/default --label-regex '^package$' \
  --output-on-failure --no-tests=error --parallel 4
