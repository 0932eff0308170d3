#!/usr/bin/env bash
# 17-test-names.sh: test names are the same from build to build and carry no parameter's bytes.
# SPDX-License-Identifier: MIT
#
# No name may carry an address or raw bytes of a parameter. Lists the tests of
# the default build and of a second, separate configure and build of the same
# preset, and compares them.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev libgmock-dev

second=build/test-names
cmake --preset default -B "$second" >/dev/null
cmake --build "$second"

names() { ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
first_names="$(names build/default)"
second_names="$(names "$second")"
if [ "$first_names" != "$second_names" ]; then
  echo "the two builds list different test names:" >&2
  diff <(echo "$first_names") <(echo "$second_names") >&2 || true
  exit 1
fi
if grep -E '0x[0-9a-fA-F]{4,}|-byte object|GetParam\(\)' <<<"$first_names"; then
  echo "test names above carry parameter values" >&2
  exit 1
fi
echo "test names: $(wc -l <<<"$first_names") tests, the same in both builds"
