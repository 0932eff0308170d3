#!/usr/bin/env python3
# conversions_on_site.py: every % conversion written in the manual's pages shows on the built site.
# SPDX-License-Identifier: MIT
"""Reads the Markdown pages that the site's Doxyfile names (INPUT) and the
HTML page Doxygen built from each (its {#label}, or index.html for the main
page), and fails unless every word that starts with a "%" sign in the
Markdown ("%d", "%I64d", "%lld", "%n", "%license", "%%"...), as GitHub shows
it, appears on the page at least as often: the text Doxygen shows, each tag
read as a space and entities as their characters. HTML comments and link targets are not shown,
and so not counted.

  conversions_on_site.py DOXYFILE SITE_DIR   the built site (CI step 80)
  conversions_on_site.py --self-test         proves on pages of its own that
                                             a lost sign is caught
"""

import collections
import html
import re
import sys

CONVERSION = re.compile(r"%%|%[-+#0-9.*']*[A-Za-z_][A-Za-z0-9_]*")
HTML_COMMENT = re.compile(r"<!--.*?-->", re.S)
LINK_TARGET = re.compile(r"\]\([^)]*\)")
LABEL = re.compile(r"^#[^\n]*\{#(?P<label>[A-Za-z0-9_-]+)\}", re.M)
# Doxygen's page body, without the navigation, the header and the footer.
CONTENTS = re.compile(r'<div class="contents">(?P<body>.*)<!-- contents -->', re.S)
TAG = re.compile(r"<[^>]+>")


def written(markdown):
    """The conversions of a page as GitHub shows it, counted."""
    text = LINK_TARGET.sub("]", HTML_COMMENT.sub("", markdown)).replace("\\%", "%")
    return collections.Counter(CONVERSION.findall(text))


def shown(page_html):
    """The conversions that a built page shows, counted."""
    match = CONTENTS.search(page_html)
    body = match["body"] if match else page_html
    return collections.Counter(CONVERSION.findall(html.unescape(TAG.sub(" ", body))))


def lost(markdown, page_html):
    """One line per conversion written more often than shown."""
    on_page = shown(page_html)
    return [f"'{conversion}' written {count} times, shown {on_page[conversion]}"
            for conversion, count in sorted(written(markdown).items())
            if on_page[conversion] < count]


def doxyfile_values(path, key):
    """The words of a Doxyfile setting, its continuation lines joined."""
    with open(path, encoding="utf-8") as doxyfile:
        text = doxyfile.read().replace("\\\n", " ")
    match = re.search(rf"^{key}\s*=(?P<value>.*)$", text, re.M)
    return match["value"].split() if match else []


def html_page(markdown, path, main_page):
    if path == main_page:
        return "index.html"
    label = LABEL.search(markdown)
    return f"{label['label']}.html" if label else None


def check_site(doxyfile, site):
    main_page = (doxyfile_values(doxyfile, "USE_MDFILE_AS_MAINPAGE") or [None])[0]
    pages = [path for path in doxyfile_values(doxyfile, "INPUT") if path.endswith(".md")]
    if not pages:
        return [f"{doxyfile}: INPUT names no Markdown page"]
    problems = []
    for path in pages:
        with open(path, encoding="utf-8") as page:
            markdown = page.read()
        name = html_page(markdown, path, main_page)
        if name is None:
            problems.append(f"{path}: its first heading has no {{#label}}, so its page is unknown")
            continue
        try:
            with open(f"{site}/{name}", encoding="utf-8") as built:
                page_html = built.read()
        except OSError as error:
            problems.append(f"{path}: {error}")
            continue
        problems += [f"{path} -> {name}: {line}" for line in lost(markdown, page_html)]
    print(f"conversions_on_site: {len(pages)} pages compared with {site}")
    return problems


def self_test():
    """Each kind of loss Doxygen 1.9.4 makes, on a page of the test's own."""
    markdown = ('# Page {#page}\n\n<!-- example: text -->\nprose %d, code `%lld`, "%I64d", '
                '[a %s](x%20y.md)\n\n```\nfenced %n\n```\n')
    faithful = ('<div class="contents"><p>prose %d, code <code>%lld</code>, &quot;%I64d&quot;, '
                '<a href="x%20y.md">a %s</a></p><pre>fenced %n</pre></div><!-- contents -->')
    failures = []
    if lost(markdown, faithful):
        failures.append(f"a faithful page reported: {lost(markdown, faithful)}")
    for dropped in ("%d", "%lld", "%I64d", "%s", "%n"):
        damaged = faithful.replace(dropped, dropped[1:], 1)
        if not any(f"'{dropped}'" in line for line in lost(markdown, damaged)):
            failures.append(f"the loss of {dropped} went unseen")
    for failure in failures:
        print(f"conversions_on_site self-test: {failure}", file=sys.stderr)
    if not failures:
        print("conversions_on_site self-test: every lost sign is caught")
    return not failures


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 0 if self_test() else 1
    if len(argv) != 3:
        print("usage: conversions_on_site.py DOXYFILE SITE_DIR | --self-test", file=sys.stderr)
        return 2
    problems = check_site(argv[1], argv[2])
    for problem in problems:
        print(f"conversions_on_site: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
