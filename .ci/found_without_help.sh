#!/usr/bin/env bash
# found_without_help.sh: installed packages found by pkg-config and find_package with a clean environment.
# SPDX-License-Identifier: MIT
#
# found_without_help.sh deb|rpm SCRATCH PACKAGE...: installs the packages into
# a scratch root (dpkg --root, rpm --root), then, in a mount namespace where
# that root's /opt and the system search directories it fills
# (/usr/share/pkgconfig, /usr/share/cmake) lie over the machine's, with a
# clean environment (env -i, no PKG_CONFIG_PATH, no CMAKE_PREFIX_PATH, no -D):
# pkg-config --cflags --libs mmlib, mmlib-log and mmlib-testing name
# /opt/mmlib, and a consumer built with find_package(MMLib), one built with
# pkg-config's flags and a test program built with find_package(MMLib
# COMPONENTS Testing) run and print what they should. With the format
# checker's package among them, the installed /opt/mmlib/bin/mmlib-format-check
# runs once, in the same clean environment, on a compilation database of two
# C++98 files: a wrong call (exit status 1, its finding at its line) and a
# right one (exit status 0, nothing printed). With the documentation package
# among them, the site's index.html is installed and names this version. Run as root, for the target of
# the build machine (tests/package/expected/consumer.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

kind="$1"
scratch="$2"
shift 2
root="$scratch/root-$kind"
rm -rf "$root"
mkdir -p "$root"
case "$kind" in
  deb)
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    # Only the packages' own files: the C and C++ runtimes are the machine's.
    dpkg --root="$root" --force-depends --force-script-chrootless -i "$@" >/dev/null 2>&1 ||
      dpkg --root="$root" --force-depends --force-script-chrootless -i "$@"
    ;;
  rpm)
    rpm --root "$root" --initdb
    rpm --root "$root" --install --nodeps --noscripts "$@"
    ;;
esac

checker=no
for package in "$@"; do
  [[ "$(basename "$package")" == mmlib-format-check[_-]* ]] && checker=yes
  # The documentation package installs the site, of this version.
  if [[ "$(basename "$package")" == libmmlib-doc_* || "$(basename "$package")" == mmlib-doc-* ]]; then
    site="$root/opt/mmlib/share/doc/MMLib/html/index.html"
    [ -f "$site" ] || { echo "$(basename "$package") installed no $site" >&2; exit 1; }
    version="$(sed -n 's/^project(MMLib VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
    grep -q -F "$version" "$site" || { echo "$site does not name version $version" >&2; exit 1; }
    echo "$(basename "$package"): the site installed, /opt/mmlib/share/doc/MMLib/html/index.html ($version)"
  fi
done

source_dir="$PWD"
work="$scratch/found-$kind"
rm -rf "$work"
mkdir -p "$work"
# In the namespace only: the scratch root's files where the packages put them.
unshare --mount --propagation private bash -euo pipefail -s "$root" "$source_dir" "$work" "$checker" <<'INSIDE'
root="$1"; source_dir="$2"; work="$3"; checker="$4"
mount --bind "$root/opt" /opt
for dir in /usr/share/pkgconfig /usr/share/cmake; do
  [ -d "$root$dir" ] || continue
  mount -t overlay overlay -o "lowerdir=$root$dir:$dir" "$dir"
done
clean=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work")

# pkg-config ARGS...: its answer in the clean environment, without the
# trailing blank.
pc() {
  local out
  out="$("${clean[@]}" pkg-config "$@")"
  echo "${out% }"
}
expect() {
  [ "$2" = "$3" ] || { echo "$1: '$2', not '$3'" >&2; exit 1; }
}
expect "pkg-config --cflags --libs mmlib" "$(pc --cflags --libs mmlib)" \
  "-I/opt/mmlib/include -I/opt/mmlib/Base64/include -L/opt/mmlib/lib -lMMLib -L/opt/mmlib/Base64 -lWenloLib"
expect "pkg-config --libs mmlib-log" "$(pc --libs mmlib-log)" \
  "-Wl,-rpath,/opt/mmlib/Base64 -L/opt/mmlib/lib -lMMLib -L/opt/mmlib/Base64 -lWenloLib"
"${clean[@]}" pkg-config --cflags --libs mmlib-testing | grep -q -- "-Wl,-rpath,/opt/mmlib/lib/mmlib-testing " ||
  { echo "pkg-config --libs mmlib-testing does not name /opt/mmlib/lib/mmlib-testing" >&2; exit 1; }
echo "pkg-config, clean environment: $(pc --cflags --libs mmlib)"

# A consumer with find_package(MMLib), configured with nothing but its sources.
"${clean[@]}" cmake -S "$source_dir/tests/package/find-package-test" -B "$work/cmake" -G Ninja >"$work/cmake.log" 2>&1 ||
  { cat "$work/cmake.log" >&2; exit 1; }
grep -q '^MMLib_DIR:PATH=/usr/share/cmake/MMLib$' "$work/cmake/CMakeCache.txt" ||
  { grep MMLib_DIR "$work/cmake/CMakeCache.txt" >&2; echo "find_package(MMLib) did not take /usr/share/cmake/MMLib" >&2; exit 1; }
"${clean[@]}" cmake --build "$work/cmake" >/dev/null
expect "the find_package consumer" "$("${clean[@]}" "$work/cmake/consumer" 2>&1)" \
  "$(cat "$source_dir/tests/package/expected/consumer.txt")"
# The same consumer with pkg-config's flags.
read -r -a flags <<<"$(pc --cflags --libs mmlib)"
"${clean[@]}" g++ -o "$work/pc-consumer" "$source_dir/tests/package/consumer/consumer.cpp" \
  "${flags[@]}" -Wl,-rpath,/opt/mmlib/lib
expect "the pkg-config consumer" "$("${clean[@]}" "$work/pc-consumer" 2>&1)" \
  "$(cat "$source_dir/tests/package/expected/consumer.txt")"
# A test program through the kit: find_package(MMLib COMPONENTS Testing).
mkdir -p "$work/kit-src"
cat >"$work/kit-src/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(KitConsumer LANGUAGES CXX)
find_package(MMLib 1 REQUIRED COMPONENTS Testing)
add_executable(drive_report_test "$source_dir/examples/drive_report/drive_report_test.cpp")
target_link_libraries(drive_report_test PRIVATE MMLib::MMLib MMLib::Testing)
EOF
"${clean[@]}" cmake -S "$work/kit-src" -B "$work/kit" -G Ninja >"$work/kit.log" 2>&1 &&
  "${clean[@]}" cmake --build "$work/kit" >>"$work/kit.log" 2>&1 ||
  { cat "$work/kit.log" >&2; exit 1; }
output="$("${clean[@]}" "$work/kit/drive_report_test" 2>&1)"
[[ "$output" =~ ^drive_report_test:\ all\ [0-9]+\ checks\ passed$ ]] ||
  { echo "the kit's consumer printed: $output" >&2; exit 1; }
echo "find_package(MMLib) (MMLib_DIR /usr/share/cmake/MMLib), COMPONENTS Testing, and pkg-config, clean environment: consumers build and run"

# The installed format checker, with nothing but what its package's
# dependencies bring (libclang, clang's resource headers for stdarg.h).
[ "$checker" = yes ] || exit 0
[ -x /opt/mmlib/bin/mmlib-format-check ] ||
  { echo "the format checker's package installed no /opt/mmlib/bin/mmlib-format-check" >&2; exit 1; }
check="$work/check"
mkdir -p "$check"
for name in wrong right; do
  argument='"bytes"'
  [ "$name" = right ] && argument='bytes'
  cat >"$check/$name.cpp" <<EOF
#include "MMDebug.h"

void report(MMDebug& channel, long long bytes) {
  channel.mmdebug(1, 0, "moved %I64d bytes", $argument);
}
EOF
done
printf '[' >"$check/compile_commands.json"
for name in wrong right; do
  [ "$name" = right ] && printf ',' >>"$check/compile_commands.json"
  printf '{"directory": "%s", "file": "%s/%s.cpp", "command": "g++ -std=c++98 -I/opt/mmlib/include -I/opt/mmlib/Base64/include -c %s.cpp -o %s.o"}' \
    "$check" "$check" "$name" "$name" "$name" >>"$check/compile_commands.json"
done
printf ']\n' >>"$check/compile_commands.json"
status=0
output="$("${clean[@]}" /opt/mmlib/bin/mmlib-format-check -p "$check" "$check/wrong.cpp" 2>&1)" || status=$?
if [ "$status" -ne 1 ] || [[ "$output" != *"wrong.cpp:4:"*": error: argument 1 of '%lld' (written '%I64d')"* ]]; then
  echo "the installed checker on a wrong call: exit status $status, not 1 with its finding:" >&2
  echo "$output" >&2
  exit 1
fi
echo "installed mmlib-format-check, clean environment, a wrong call: exit status 1, $output"
status=0
output="$("${clean[@]}" /opt/mmlib/bin/mmlib-format-check -p "$check" "$check/right.cpp" 2>&1)" || status=$?
if [ "$status" -ne 0 ] || [ -n "$output" ]; then
  echo "the installed checker on a right call: exit status $status, not 0 and silence:" >&2
  echo "$output" >&2
  exit 1
fi
echo "installed mmlib-format-check, clean environment, a right call: exit status 0, no finding"
INSIDE
