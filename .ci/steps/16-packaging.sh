#!/usr/bin/env bash
# The packages: `cmake --workflow --preset package` writes the .tar.gz and
# .deb files of the release build under build/release. Checks their names and
# control fields, runs lintian, checksec on the packaged objects, and builds
# and runs a program with find_package(MMLib) against the unpacked contents
# of the three .deb files.
#
# lintian tags that remain by design (see README "Packages"):
#   dir-or-file-in-opt             the packages are third-party and live in
#                                  /opt/mmlib, with the layout the RUNPATH needs
#   initial-upload-closes-no-bugs  a changelog of Debian's archive uploads
#                                  names an ITP bug; these are not uploaded
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ dpkg-dev fakeroot lintian checksec file binutils

rm -rf build/release
cmake --workflow --preset package

arch="$(dpkg --print-architecture)"
version=1.0.0-1
runtime="build/release/libmmlib1_${version}_${arch}.deb"
dev="build/release/libmmlib-dev_${version}_${arch}.deb"
standin="build/release/libwenlolib-standin_${version}_${arch}.deb"
for deb in "$runtime" "$dev" "$standin"; do
  [ -f "$deb" ] || { echo "missing package $deb" >&2; ls build/release >&2; exit 1; }
done
for component in runtime development standin; do
  archive="build/release/mmlib-1.0.0-Linux-$component.tar.gz"
  [ -f "$archive" ] || { echo "missing archive $archive" >&2; exit 1; }
done

# expect_field DEB FIELD VALUE
expect_field() {
  local actual
  actual="$(dpkg-deb --field "$1" "$2")"
  if [ "$actual" != "$3" ]; then
    echo "$1: $2 is '$actual', not '$3'" >&2
    exit 1
  fi
}
# The development package also carries the test kit's recording library,
# hence the runtimes.
expect_field "$dev" Depends \
  "libmmlib1 (= $version), libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)"
if ! grep -q ' ./opt/mmlib/lib/mmlib-testing/libWenloLib.so$' <<<"$(dpkg-deb --contents "$dev")"; then
  echo "$dev: no test kit in lib/mmlib-testing/" >&2
  exit 1
fi
expect_field "$runtime" Section libs
expect_field "$dev" Section libdevel
for deb in "$runtime" "$dev" "$standin"; do
  expect_field "$deb" Version "$version"
  expect_field "$deb" Architecture "$arch"
done
if dpkg-deb --field "$runtime" Depends | grep -q wenlolib; then
  echo "libmmlib1 depends on the stand-in; a product installs the real platform instead" >&2
  exit 1
fi

echo "-- lintian"
lintian_out="$(lintian --fail-on none "$runtime" "$dev" "$standin" 2>&1 | grep -v '^running with root')" || true
echo "$lintian_out"
remaining="$(grep -E '^[EW]: ' <<<"$lintian_out" |
  grep -v -E ' (dir-or-file-in-opt|initial-upload-closes-no-bugs)( |$)' || true)"
if [ -n "$remaining" ]; then
  echo "lintian findings beyond those of a third-party package under /opt:" >&2
  echo "$remaining" >&2
  exit 1
fi

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
for deb in "$runtime" "$dev" "$standin"; do
  dpkg-deb --extract "$deb" "$root/unpacked"
done
prefix="$root/unpacked/opt/mmlib"

echo "-- checksec on the packaged objects"
for object in "$prefix/lib/libMMLib.so.1.0.0" "$prefix/Base64/libWenloLib.so"; do
  report="$(checksec --output=json --file="$object")"
  for field in '"relro":"full"' '"canary":"yes"' '"nx":"yes"' '"fortify_source":"yes"'; do
    grep -q "$field" <<<"$report" || { echo "$object: no $field in $report" >&2; exit 1; }
  done
  file "$object" | grep -q ', stripped' || { echo "$object is not stripped" >&2; exit 1; }
  echo "${object#"$root"/unpacked}: $report"
done

echo "-- a program built with find_package(MMLib) against the unpacked packages"
cmake -S tests/package/find-package-test -B "$root/consumer" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$root/consumer"
output="$(env -u LD_LIBRARY_PATH -u WENLO_DEBUG_LEVEL "$root/consumer/consumer" 2>&1)"
if [ "$output" != "$(cat tests/package/expected/consumer.txt)" ]; then
  echo "the consumer printed:" >&2
  echo "$output" >&2
  exit 1
fi
ldd "$root/consumer/consumer" | grep -E 'libMMLib|libWenloLib'
echo "packaging: three packages, lintian clean but for /opt, hardened, usable"
