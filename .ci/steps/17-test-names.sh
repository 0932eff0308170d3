#!/usr/bin/env bash
# 17-test-names.sh: test names are the same from run to run and carry no parameter's value.
# SPDX-License-Identifier: MIT
#
# The names that the default build discovered for each GoogleTest program
# (tests/<program>[1]_tests.cmake, listed when the program was linked) are
# the names that the program lists again now, in another process: a name with
# an address or a parameter's raw bytes in it would differ under address
# space randomisation, which must be on. No name carries such a value or a
# path of this checkout, which a build elsewhere would change. And the default
# test preset leaves out exactly the tests labelled slow, which the full one
# runs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev libgmock-dev

build=build/default
[ "$(cat /proc/sys/kernel/randomize_va_space)" != 0 ] ||
  { echo "address space randomisation is off: a name with an address would not change" >&2; exit 1; }

programs=0
for discovered in "$build"/tests/*'[1]_tests.cmake'; do
  program="${discovered%\[1\]_tests.cmake}"
  [ -x "$program" ] || { echo "$discovered: no program $program" >&2; exit 1; }
  was="$(sed -n 's/^add_test( *\[=\[\(.*\)\]=\] .*/\1/p' "$discovered" | sort)"
  now="$("$program" --gtest_list_tests |
    awk '/^[^ ].*\.$/ { suite = $0; next } /^  / { sub(/^ +/, ""); sub(/ +#.*/, ""); print suite $0 }' | sort)"
  [ -n "$was" ] || { echo "$discovered lists no test" >&2; exit 1; }
  if [ "$was" != "$now" ]; then
    echo "$(basename "$program"): the names discovered at its build and listed now differ:" >&2
    diff <(echo "$was") <(echo "$now") >&2 || true
    exit 1
  fi
  programs=$((programs + 1))
done
[ "$programs" -gt 0 ] || { echo "no GoogleTest program in $build/tests" >&2; exit 1; }

names() { ctest --test-dir "$build" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
all="$(names)"
if grep -E '0x[0-9a-fA-F]{4,}|-byte object|GetParam\(\)' <<<"$all" ||
   grep -F -e "$PWD" <<<"$all"; then
  echo "test names above carry parameter values or a path of this checkout" >&2
  exit 1
fi

fast="$(ctest --preset default -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort)"
full="$(ctest --preset full -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort)"
slow="$(names -L '^slow$')"
[ -n "$slow" ] || { echo "no test is labelled slow" >&2; exit 1; }
if [ "$fast" != "$(comm -23 <(echo "$full") <(echo "$slow"))" ] || [ "$full" != "$all" ]; then
  echo "the default test preset does not run every test but the slow ones, or the full preset misses one" >&2
  exit 1
fi
echo "test names: $(wc -l <<<"$all") tests ($(wc -l <<<"$fast") in the default preset," \
  "$(wc -l <<<"$slow") slow), the names of $programs GoogleTest programs the same in two listings"
