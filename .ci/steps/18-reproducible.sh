#!/usr/bin/env bash
# 18-reproducible.sh: two builds of every target's packages give the same bytes.
# SPDX-License-Identifier: MIT
#
# Reproducible packages: the packages of every target, built twice from the
# same commit, in two directories, at two times, by two users (uid, name,
# HOME), under umasks 0022 and 0002, are the same bytes. The first build is
# step 16's, in this checkout (build_packages in .ci/lib.sh) as the user that
# runs CI; the second is built here, in a fresh clone, by a user of its own.
# Where this checkout has changes or files older than its commit, or step 16
# built another commit, a first fresh clone by another user of its own stands
# in for it (packages_are_current). Compared: every
# .deb, .rpm, .tar.gz and .spdx.json, the format checker's of amd64
# (mmlib-format-check, built with libclang 16) and the site's (libmmlib-doc,
# mmlib-doc, built with Doxygen) among them. On a difference,
# diffoscope says what differs, and the step fails. Only the release presets
# are built (no tests). Also: the source tree is REUSE-compliant (reuse lint).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ git dpkg-dev rpm python3 diffoscope reuse passwd util-linux \
  g++-powerpc64-linux-gnu g++-powerpc64le-linux-gnu libclang-16-dev clang-16 doxygen

version="$(sed -n 's/^project(MMLib VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-1"
start=$SECONDS
echo "-- reuse lint"
reuse lint

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
# build NAME UMASK USER: a fresh clone of HEAD in $work/NAME, its packages of
# every target, built by USER (a user of its own, made here if need be:
# another uid and name than the first build's) with the umask UMASK.
build_clone() {
  local name="$1" mask="$2" user="$3"
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  git clone --quiet --no-hardlinks "$PWD" "$work/$name/libMMLib"
  chown -R "$user:" "$work/$name"
  # shellcheck disable=SC2016  # the inner shell expands its own arguments
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env -i PATH="$PATH" HOME="$work/$name" USER="$user" LOGNAME="$user" \
    bash -c 'umask "$1"; cd "$2/libMMLib"
      for preset in '"${package_presets[*]}"'; do
        cmake --workflow --preset "$preset" >"$2/$preset.log" 2>&1 ||
          { cat "$2/$preset.log" >&2; exit 1; }
      done' build "$mask" "$work/$name"
}
if packages_are_current; then
  first="$PWD"
  echo "-- first build: step 16's, in $first, by $(id -un), umask 0022"
  [ "$(id -un)" != mmlib-rebuilder ] || { echo "the first build's user is the second's" >&2; exit 1; }
else
  echo "-- first build: a fresh clone by mmlib-builder, umask 0022 (this checkout has changes or older files, or step 16 built another commit)"
  build_clone first 0022 mmlib-builder
  first="$work/first/libMMLib"
fi
# Another second at least, so that any time taken from the clock shows.
sleep 1
echo "-- second build: a fresh clone by mmlib-rebuilder, umask 0002"
build_clone second 0002 mmlib-rebuilder

differ=0
count=0
for dir in "${package_builds[@]}"; do
  for file in "$first/$dir"/*.{deb,rpm,tar.gz,spdx.json}; do
    other="$work/second/libMMLib/$dir/$(basename "$file")"
    count=$((count + 1))
    if ! cmp -s "$file" "$other"; then
      differ=$((differ + 1))
      echo "differs: $dir/$(basename "$file")" >&2
      diffoscope --text - "$file" "$other" | head -n 60 >&2 || true
    fi
  done
done
# Five components of amd64 (the format checker's and the site's too), four of
# each PowerPC target: a .deb, an .rpm, a .tar.gz and two SPDX documents each.
[ "$count" -ge 65 ] || { echo "only $count packages compared" >&2; exit 1; }
for file in mmlib-format-check_"$version"_amd64.deb mmlib-format-check-"$version".x86_64.rpm \
    libmmlib-doc_"$version"_all.deb mmlib-doc-"$version".noarch.rpm; do
  [ -f "$first/build/release/$file" ] ||
    { echo "build/release/$file was not built" >&2; exit 1; }
done
[ "$differ" -eq 0 ] || { echo "$differ of $count files differ between the two builds" >&2; exit 1; }
echo "reproducible: $count packages and SPDX documents of amd64 (the format checker's and the site's too), ppc64 and ppc64el the same in two builds ($((SECONDS - start)) s)"
