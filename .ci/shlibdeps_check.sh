#!/usr/bin/env bash
# shlibdeps_check.sh: a program packaged against libmmlib1 gets its Depends on libmmlib1 from dpkg-shlibdeps.
# SPDX-License-Identifier: MIT
#
# shlibdeps_check.sh SCRATCH TRIPLET RUNTIME_DEB DEV_DEB STANDIN_DEB: builds
# the package consumer (tests/package/consumer/consumer.cpp) with the
# target's g++ (TRIPLET-g++; plain g++ when TRIPLET is empty) against the
# unpacked .deb files, as a Debian package of its own would be built against
# libmmlib-dev, with its RUNPATH /opt/mmlib/lib, and runs dpkg-shlibdeps on
# it in a source tree where libmmlib1 is unpacked as a package being built
# (debian/libmmlib1/DEBIAN/symbols, from the .deb's control archive). For
# each Build-Depends below, the Depends it computes names libmmlib1 at the
# version expected: the highest that the symbols file gives the symbols the
# program imports, or the version the source build-depends on when that is
# higher (the symbols file's Build-Depends-Package).
set -euo pipefail
cd "$(dirname "$0")/.."

scratch="$(realpath "$1")"
triplet="$2"
runtime_deb="$(realpath "$3")"
dev_deb="$(realpath "$4")"
standin_deb="$(realpath "$5")"
fail() {
  echo "$*" >&2
  exit 1
}

version="$(dpkg-deb --field "$runtime_deb" Version)"
upstream="${version%-*}"
work="$scratch/shlibdeps"
rm -rf "$work"
mkdir -p "$work/debian"
source_dir="$PWD"
cd "$work"
dpkg-deb --raw-extract "$runtime_deb" debian/libmmlib1
symbols=debian/libmmlib1/DEBIAN/symbols
[ -f "$symbols" ] || fail "$runtime_deb has no symbols file in its control archive"
for deb in "$runtime_deb" "$dev_deb" "$standin_deb"; do
  dpkg-deb --extract "$deb" dev
done

cxx=g++
objdump=objdump
if [ -n "$triplet" ]; then
  cxx="$triplet-g++"
  objdump="$triplet-objdump"
fi
program=debian/mmlib-consumer/opt/mmlib-consumer/bin/consumer
mkdir -p "$(dirname "$program")"
# --as-needed: the program calls libMMLib only, not the platform, which no
# package provides.
"$cxx" -std=c++11 -O2 -I dev/opt/mmlib/include -I dev/opt/mmlib/Base64/include \
  "$source_dir/tests/package/consumer/consumer.cpp" -o "$program" \
  -Wl,--as-needed -L dev/opt/mmlib/lib -lMMLib -Wl,-rpath-link,dev/opt/mmlib/Base64 \
  -Wl,-rpath,/opt/mmlib/lib

# The version that the symbols file gives the symbols the program imports.
used=0
expected=""
while read -r name; do
  since="$(awk -v s="$name@Base" '$1 == s { print $2 }' "$symbols")"
  [ -n "$since" ] || continue
  used=$((used + 1))
  if [ -z "$expected" ] || dpkg --compare-versions "$since" gt "$expected"; then
    expected="$since"
  fi
done < <("$objdump" -T "$program" | grep -F '*UND*' | awk '{ print $NF }')
[ "$used" -gt 0 ] || fail "the consumer imports no symbol that $symbols lists"

# Build-Depends of the consumer's source, and the version of libmmlib1 its
# Depends must then name.
cases=(
  "libmmlib-dev|$expected"
  "libmmlib-dev (>= $upstream)|$upstream"
)
host_arch="$(dpkg-deb --field "$runtime_deb" Architecture)"
for case in "${cases[@]}"; do
  build_depends="${case%|*}"
  want="libmmlib1 (>= ${case#*|})"
  cat >debian/control <<EOF
Source: mmlib-consumer
Maintainer: libMMLib developers <libmmlib@invalid>
Build-Depends: $build_depends

Package: mmlib-consumer
Architecture: any
Depends: \${shlibs:Depends}
Description: a program built against libmmlib-dev
 It calls libMMLib.
EOF
  # A cross target: its objdump, and the C library of its cross toolchain.
  depends="$(OBJDUMP="$objdump" DEB_HOST_ARCH="$host_arch" dpkg-shlibdeps -O \
    ${triplet:+-l/usr/$triplet/lib} -e"$program" 2>"$work/shlibdeps.log")" ||
    { cat "$work/shlibdeps.log" >&2; fail "dpkg-shlibdeps failed on the consumer"; }
  relations="$(sed -n 's/^shlibs:Depends=//p' <<<"$depends" | tr ',' '\n' | sed 's/^ *//')"
  grep -q -x -F "$want" <<<"$relations" ||
    fail "Build-Depends: $build_depends: dpkg-shlibdeps gives '$depends', not $want"
  echo "dpkg-shlibdeps ($host_arch), Build-Depends: $build_depends: $want"
done
