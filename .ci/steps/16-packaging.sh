#!/usr/bin/env bash
# 16-packaging.sh: the packages of every target, built once for this step and step 18, and checked.
# SPDX-License-Identifier: MIT
#
# `cmake --workflow --preset package` writes the .tar.gz, .deb and .rpm files of
# the native release build under build/release, with the format checker's
# mmlib-format-check (built with libclang 16), package-ppc64 and package-ppc64le
# those of the PowerPC targets, cross-built, without the checker. For each
# target: the packages' names and fields, lintian and rpmlint, what the .rpm
# files require and provide, checksec on the packaged objects, a program built
# with find_package(MMLib) against the unpacked .deb files and against the
# unpacked .rpm files (rpm2cpio), run under qemu for PowerPC, and dpkg-shlibdeps
# on a program built against libmmlib1 (its symbols file). The checks, and the
# findings of lintian and rpmlint that are allowed, are in
# .ci/package_checks.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh
source .ci/package_checks.sh

need_packages cmake ninja-build g++ dpkg-dev fakeroot lintian checksec file binutils \
  rpm rpm2cpio rpmlint cpio python3 python3-license-expression pkg-config g++-powerpc64-linux-gnu g++-powerpc64le-linux-gnu qemu-user \
  libclang-16-dev clang-16 doxygen

version="$(sed -n 's/^project(MMLib VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-1"
# Each target: the package workflow, its build directory, Debian's and RPM's
# architecture, the toolchain file, the emulator, and whether it packages the
# format checker.
targets=(
  "package build/release $(dpkg --print-architecture) x86_64 - - yes"
  "package-ppc64 build/release-ppc64 ppc64 ppc64 cmake/toolchains/ppc64-linux-gnu.cmake qemu-ppc64:-L:/usr/powerpc64-linux-gnu no"
  "package-ppc64le build/release-ppc64le ppc64el ppc64le cmake/toolchains/ppc64le-linux-gnu.cmake qemu-ppc64le:-L:/usr/powerpc64le-linux-gnu no"
)
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
# The packages are built once, here, and step 18 compares them with a second
# build (build_packages in .ci/lib.sh).
build_packages "$root"
for target in "${targets[@]}"; do
  read -r preset build deb_arch rpm_arch toolchain emulator format_check <<<"$target"
  [ "$toolchain" = - ] && toolchain="" || toolchain="$PWD/$toolchain"
  [ "$emulator" = - ] && emulator="" || emulator="${emulator//:/ }"
  echo "-- checking the packages of $preset"
  start=$SECONDS
  components=(runtime development standin)
  [ "$format_check" = yes ] && components+=(format_check)
  # The site and its package, libmmlib-doc / mmlib-doc, where Doxygen is installed.
  docs=no
  command -v doxygen >/dev/null && docs=yes && components+=(documentation)
  for component in "${components[@]}"; do
    archive="$build/mmlib-${version%-*}-Linux-$component.tar.gz"
    [ -f "$archive" ] || fail "missing archive $archive"
  done
  scratch="$root/$deb_arch"
  mkdir -p "$scratch"
  check_target
  echo "-- $preset: checked in $((SECONDS - start)) s"
done
echo "packaging: .deb and .rpm packages of amd64 (with mmlib-format-check), ppc64 and ppc64el, and the site's (libmmlib-doc, mmlib-doc) where Doxygen is installed, lintian and rpmlint clean but for what is allowed, hardened, usable; dpkg-shlibdeps makes a program built against libmmlib1 depend on it"
