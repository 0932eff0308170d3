#!/usr/bin/env bash
# 40-memcheck.sh: valgrind memcheck over the unit test programs and the fuzz corpus replay.
# SPDX-License-Identifier: MIT
#
# They run from the default (release) build. Invalid reads and writes,
# uninitialised values, mismatched new[]/delete and definite or indirect leaks
# are all errors, and any error fails the step.
#
# The death test is skipped here (gtest filter -*DeathTest*): it kills a
# forked child on purpose, with a write that memcheck would rightly report;
# it runs in every other build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ libgtest-dev libgmock-dev valgrind

cmake --preset default >/dev/null
cmake --build --preset default

build=build/default
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
memcheck=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=full
          --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect
          --track-origins=yes --num-callers=30)

# name|extra valgrind options|program and arguments
#
# logging_allocation_tests replaces the global operator new and delete to
# count and fail allocations. memcheck would replace those replacements with
# its own and the counts would stay 0, so there it keeps to the C library's
# allocator (somalloc=nouserintercepts); the test itself checks that every
# new[] of the library meets a delete[]. Everywhere else memcheck's own
# operators catch mismatched new[]/delete.
runs=()
for program in logging_tests logging_gate_tests alert_tests robustness_tests testing_tests \
    testing_internal_tests testing_matchers_tests; do
  runs+=("$program||$build/tests/$program --gtest_filter=-*DeathTest* --gtest_brief=1")
done
for program in logging_allocation_tests testing_allocation_tests; do
  runs+=("$program|--soname-synonyms=somalloc=nouserintercepts|$build/tests/$program --gtest_filter=-*DeathTest* --gtest_brief=1")
done
# The kit's results read by programs built in other modes of the C++ library:
# a misread layout is an invalid read here.
for program in testing_build_mode_debug_mode testing_build_mode_old_string_abi; do
  runs+=("$program||$build/tests/$program")
done
for target in fuzz_format fuzz_prefix fuzz_alert fuzz_gate_format; do
  runs+=("$target||$build/fuzz/$target fuzz/corpus/$target")
done

# Every program at once; each writes its own log.
declare -A pid
for run in "${runs[@]}"; do
  IFS='|' read -r name options command_line <<<"$run"
  read -r -a extra <<<"$options"
  read -r -a command <<<"$command_line"
  "${memcheck[@]}" "${extra[@]}" --log-file="$logs/$name.valgrind" "${command[@]}" \
    >"$logs/$name.out" 2>&1 &
  pid[$name]=$!
done

failed=0
for run in "${runs[@]}"; do
  name="${run%%|*}"
  if wait "${pid[$name]}"; then
    echo "$name: $(grep -h -E 'PASSED|replayed|checks passed' "$logs/$name.out" | tail -n 1);" \
      "$(grep -h 'ERROR SUMMARY' "$logs/$name.valgrind" | sed 's/^==[0-9]*== //')"
  else
    failed=1
    echo "$name: FAILED"
    tail -n 40 "$logs/$name.out"
    cat "$logs/$name.valgrind"
  fi
done
exit "$failed"
