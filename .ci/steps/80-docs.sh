#!/usr/bin/env bash
# 80-docs.sh: the documentation site and the manual's examples.
# SPDX-License-Identifier: MIT
#
# `cmake --workflow --preset docs` builds the manual and the API reference
# with Doxygen into build/docs/html without a warning (any warning fails it:
# doc/Doxyfile.in); every word the pages start with a % sign ("%I64d", "%n")
# shows on the page built from them, after the check proves on pages of its
# own that it sees a lost sign (tests/docs/conversions_on_site.py); headless
# Chromium loads the front page, the MMDebug page and two manual pages without
# a console error, an uncaught exception or a failed load, and finds mmDebug
# with the search box, after proving on pages of its own that it catches each
# of those (tests/docs/site_in_browser.py);
# the screenshots stay under build/docs/ (the CI artifacts); linkchecker
# follows every internal link and anchor of the site. Then every marked
# example of the manual runs against a fresh install of the default build, the
# slow ones that build the project included (tests/manual/manual_examples.py),
# and the README's first quick-start command runs as written and prints the
# example's output.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

need_packages cmake ninja-build g++ doxygen chromium linkchecker python3 pkg-config clang \
  libclang-16-dev clang-16 \
  libgtest-dev libgmock-dev

echo "-- cmake --workflow --preset docs"
rm -rf build/docs
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
cmake --workflow --preset docs 2>&1 | tee "$log"
# CMake's own warnings too: the site builds clean.
if grep -E -i '(^CMake Warning|warning:)' "$log"; then
  echo "docs: the build above warns" >&2
  exit 1
fi

echo "-- every % conversion of the pages on the site"
python3 tests/docs/conversions_on_site.py --self-test
python3 tests/docs/conversions_on_site.py build/docs/doc/Doxyfile build/docs/html

echo "-- the site in headless Chromium"
python3 tests/docs/site_in_browser.py --self-test build/docs/browser-self-test
python3 tests/docs/site_in_browser.py build/docs/html build/docs

echo "-- linkchecker: every internal link and anchor"
# linkchecker run as root reads as nobody: a copy that anyone may read.
site="$(mktemp -d)"
trap 'rm -f "$log"; rm -rf "$site"' EXIT
cp -r build/docs/html/. "$site"
chmod -R a+rX "$site"
linkchecker -f tests/docs/linkcheckerrc --no-status "file://$site/index.html"

echo "-- the manual's examples, the slow ones included"
MMLIB_MANUAL_SLOW=1 MMLIB_REQUIRE_TOOLS=1 \
  python3 tests/manual/manual_examples.py . build/default build/docs/examples

echo "-- the README's quick start, as written"
quick_start="$(grep -m 1 '^cmake --preset default && cmake --build --preset default && ' README.md)"
echo "$quick_start"
bash -c "$quick_start" >/dev/null 2>"$log" || { cat "$log" >&2; exit 1; }
diff -u tests/package/expected/media_changer.txt "$log"
echo "docs: the site builds clean, works in a browser, its links resolve, its examples run"
