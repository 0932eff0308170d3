# lib.sh: helpers shared by .ci/run and the steps in .ci/steps/.
# SPDX-License-Identifier: MIT

# need_packages PKG...: installs the Debian packages that are not there yet.
need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  if [ -z "${MMLIB_APT_UPDATED:-}" ]; then
    apt-get update -q
    export MMLIB_APT_UPDATED=1
  fi
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# run_step NAME COMMAND...: runs one step of CI, with its start, end and
# seconds in the log; print_step_times lists them all.
step_names=()
step_seconds=()
step_results=()
run_step() {
  local name="$1" start rc=0
  shift
  start=$(date +%s)
  echo "== $name: started $(date -u -d "@$start" +%H:%M:%S)"
  "$@" || rc=$?
  step_names+=("$name")
  step_seconds+=($(($(date +%s) - start)))
  step_results+=("$([ "$rc" -eq 0 ] && echo passed || echo "FAILED ($rc)")")
  echo "== $name: ended $(date -u +%H:%M:%S), ${step_seconds[-1]} s, ${step_results[-1]}"
  return "$rc"
}

print_step_times() {
  local i total=0
  [ ${#step_names[@]} -gt 0 ] || return 0
  echo "== step times"
  for i in "${!step_names[@]}"; do
    printf '%6d s  %-12s %s\n' "${step_seconds[$i]}" "${step_results[$i]}" "${step_names[$i]}"
    total=$((total + step_seconds[i]))
  done
  printf '%6d s  total\n' "$total"
}

# The package workflows of every target and their build directories.
package_presets=(package package-ppc64 package-ppc64le)
package_builds=(build/release build/release-ppc64 build/release-ppc64le)

# build_packages LOGDIR: the packages of every target, each workflow from an
# empty build directory, under umask 0022, in this checkout. Step 16 checks
# them and step 18 compares them with a second build as another user, in
# another directory, under another umask; build/packages-of names the commit
# they were built from. A workflow's log goes to LOGDIR, and is shown when it
# fails.
build_packages() {
  local logs="$1" i start
  rm -f build/packages-of
  for i in "${!package_presets[@]}"; do
    echo "-- cmake --workflow --preset ${package_presets[$i]}"
    start=$SECONDS
    rm -rf "${package_builds[$i]}"
    (umask 0022 && cmake --workflow --preset "${package_presets[$i]}") \
      >"$logs/${package_presets[$i]}.log" 2>&1 ||
      { cat "$logs/${package_presets[$i]}.log" >&2
        echo "cmake --workflow --preset ${package_presets[$i]} failed" >&2; return 1; }
    echo "-- ${package_presets[$i]}: built in $((SECONDS - start)) s"
  done
  git rev-parse HEAD >build/packages-of
}

# packages_are_current: whether build_packages ran on this commit, in a
# checkout without changes to the tracked files, none of them older than the
# commit (as in a fresh clone): rpmbuild clamps the files' times to the
# commit's only where they are newer, so an older checkout's .rpm files carry
# other times than a fresh clone's.
packages_are_current() {
  [ -f build/packages-of ] && [ "$(cat build/packages-of)" = "$(git rev-parse HEAD)" ] &&
    git diff --quiet HEAD -- &&
    [ "$(git ls-files -z | xargs -0 stat -c %Y | sort -n | head -n 1)" -ge "$(git log -1 --format=%ct)" ]
}
