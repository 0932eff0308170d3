#!/usr/bin/env python3
# sarif_check.py: checks a mmlib-format-check SARIF log against the same run's text output.
# SPDX-License-Identifier: MIT
"""Usage: sarif_check.py <log.sarif> <text output> [--known N] [--schema FILE]

Fails unless the log holds what SARIF 2.1.0 requires of a log, a run, its
tool and each result (version, $schema, runs[].tool.driver.name, results with
ruleId, message.text and physical locations), every ruleId is one of the
driver's rules with its ruleIndex, and the results are the text output's
findings: the same file, line, column (ASCII here), level and message. With
--known N, the text output holds the new findings only: those are
baselineState "new" and N others "unchanged". Each result has a partial
fingerprint, unique within its file. With --schema, the log is also validated
against that JSON schema (python3-jsonschema)."""
import json
import re
import sys
from urllib.parse import unquote, urlparse


def fail(message):
    sys.exit("sarif_check: " + message)


def main():
    args = sys.argv[1:]
    known = None
    schema = None
    if "--known" in args:
        at = args.index("--known")
        known = int(args[at + 1])
        del args[at:at + 2]
    if "--schema" in args:
        at = args.index("--schema")
        schema = args[at + 1]
        del args[at:at + 2]
    log_path, text_path = args
    with open(log_path, encoding="utf-8") as f:
        log = json.load(f)
    if schema:
        import jsonschema
        with open(schema, encoding="utf-8") as f:
            jsonschema.validate(log, json.load(f))

    if log.get("version") != "2.1.0" or "sarif-2.1.0" not in log.get("$schema", ""):
        fail("not a SARIF 2.1.0 log: version %r, $schema %r" % (log.get("version"), log.get("$schema")))
    runs = log.get("runs")
    if not isinstance(runs, list) or len(runs) != 1:
        fail("one run expected, not %r" % (runs,))
    driver = runs[0]["tool"]["driver"]
    if driver.get("name") != "mmlib-format-check" or not re.match(r"^\d+\.\d+\.\d+$", driver.get("version", "")):
        fail("the tool is not named with its version: %r" % (driver,))
    rules = [rule["id"] for rule in driver.get("rules", [])]
    if not rules or len(set(rules)) != len(rules) or not all(r.startswith("mmlib-format/") for r in rules):
        fail("the rules are not listed once each: %r" % (rules,))

    reported = []
    fingerprints = set()
    states = {"new": 0, "unchanged": 0}
    for result in runs[0].get("results", []):
        rule = result.get("ruleId")
        if rule not in rules or result.get("ruleIndex") != rules.index(rule):
            fail("a result of no listed rule, or at the wrong index: %r" % (result,))
        if result.get("level") not in ("error", "warning") or not result["message"].get("text"):
            fail("a result without its level or message: %r" % (result,))
        location = result["locations"][0]["physicalLocation"]
        uri = urlparse(location["artifactLocation"]["uri"])
        region = location["region"]
        if uri.scheme != "file" or region["startLine"] < 1 or region["startColumn"] < 1:
            fail("a result without its place: %r" % (location,))
        path = unquote(uri.path)
        fingerprint = result.get("partialFingerprints", {}).get("mmlibFormatCall/v1")
        if not fingerprint or (path, fingerprint) in fingerprints:
            fail("a result without a fingerprint of its own: %r" % (result,))
        fingerprints.add((path, fingerprint))
        state = result.get("baselineState")
        if known is None:
            if state is not None:
                fail("a baselineState without a baseline: %r" % (result,))
        else:
            if state not in states:
                fail("a result without its baselineState: %r" % (result,))
            states[state] += 1
            if state != "new":
                continue
        reported.append((path, region["startLine"], region["startColumn"], result["level"],
                         result["message"]["text"]))

    printed = []
    with open(text_path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^(/.+):(\d+):(\d+): (error|warning): (.*)$", line.rstrip("\n"))
            if m:
                printed.append((m.group(1), int(m.group(2)), int(m.group(3)), m.group(4), m.group(5)))
    if len(printed) != len(reported):
        fail("%d results where the text output has %d findings" % (len(reported), len(printed)))
    for (path, line, column, level, text), (p2, l2, c2, lv2, t2) in zip(sorted(reported), sorted(printed)):
        if (path, line, column, level) != (p2, l2, c2, lv2) or not text.startswith(t2):
            fail("result %s:%d:%d %s %r differs from the text's %s:%d:%d %s %r"
                 % (path, line, column, level, text, p2, l2, c2, lv2, t2))
    if known is not None and states["unchanged"] != known:
        fail("%d results unchanged, not the %d known" % (states["unchanged"], known))
    print("sarif_check: %d results agree with the text output" % len(reported))


main()
