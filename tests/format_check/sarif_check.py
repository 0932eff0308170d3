#!/usr/bin/env python3
# sarif_check.py: checks a mmlib-format-check SARIF log against the same run's text output.
# SPDX-License-Identifier: MIT
"""Usage: sarif_check.py <log.sarif> <text output> [--known N] [--schema FILE]
                      [--failed NAME] [--partly-parsed NAME] [--multitool PROGRAM]

Fails unless the log holds what SARIF 2.1.0 requires of a log, a run, its
tool and each result (version, $schema, runs[].tool.driver.name, results with
ruleId, message.text and physical locations), and what code scanning needs:
the tool's absolute informationUri, each rule's shortDescription,
fullDescription and help, and the invocation, successful unless --failed NAME
names a unit that could not be checked (then unsuccessful, with an error
notification naming it); --partly-parsed NAME names a unit that clang parsed
only in part, which a warning notification names, the run still successful. Every ruleId is one of the driver's rules with its
ruleIndex, and the results are the text output's findings: the same file
(its file:// URI escaped as RFC 3986 says), line, column (the byte column
of the text counted in the run's columnKind), level and message. The text
output's caret stands under its column as a terminal shows the line. With
--known N, the text output holds the new findings only: those are
baselineState "new" and N others "unchanged". Each result has a partial
fingerprint, unique within its file. With --schema, the log is also validated
against that JSON schema (python3-jsonschema); with --multitool, by
Microsoft's SARIF Multitool with its GitHub and SARIF rules, none of which
may find an error or a warning."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from urllib.parse import quote, urlparse


def fail(message):
    sys.exit("sarif_check: " + message)


def option(args, name):
    if name not in args:
        return None
    at = args.index(name)
    value = args[at + 1]
    del args[at:at + 2]
    return value


def expected_uri(path):
    """A file's URI as RFC 3986 and RFC 8089 write one: file://, the
    absolute path, every byte but the unreserved ones and '/' %-escaped
    (its UTF-8 bytes for a character that is no ASCII)."""
    return "file://" + quote(path, safe="/-._~", encoding="utf-8")


def column_in(kind, prefix):
    """The column, from 1, that follows the text `prefix` (bytes) in
    SARIF's columnKind `kind`."""
    text = prefix.decode("utf-8", errors="replace")
    if kind == "unicodeCodePoints":
        return len(text) + 1
    if kind == "utf16CodeUnits":
        return len(text.encode("utf-16-le")) // 2 + 1
    fail("an unknown columnKind %r" % (kind,))


def screen_indent(prefix):
    """What stands under `prefix` on a terminal: a tab for a tab, no column
    for a combining mark, two for a wide character, one for any other."""
    indent = ""
    for ch in prefix.decode("utf-8", errors="replace"):
        if ch == "\t":
            indent += "\t"
        elif unicodedata.combining(ch) or unicodedata.category(ch) == "Cf":
            continue
        else:
            indent += "  " if unicodedata.east_asian_width(ch) in ("W", "F") else " "
    return indent


def validate_with_multitool(program, log_path):
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "validation.sarif")
        run = subprocess.run([program, "validate", log_path, "--rule-kind", "Gh;Sarif",
                              "--output", out, "--log", "ForceOverwrite"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0 or not os.path.exists(out):
            fail("the SARIF Multitool did not run (status %d):\n%s" % (run.returncode, run.stdout))
        with open(out, encoding="utf-8") as f:
            found = [r for run_ in json.load(f)["runs"] for r in run_.get("results", [])
                     if r.get("level", "warning") in ("error", "warning")]
    if found:
        fail("the SARIF Multitool finds %d problems:\n%s" % (len(found), "\n".join(
            "%s: %s" % (r.get("ruleId"), r.get("message", {}).get("text", r.get("message")))
            for r in found)))


def main():
    args = sys.argv[1:]
    known = option(args, "--known")
    known = int(known) if known is not None else None
    schema = option(args, "--schema")
    failed = option(args, "--failed")
    partly_parsed = option(args, "--partly-parsed")
    multitool = option(args, "--multitool")
    log_path, text_path = args
    with open(log_path, encoding="utf-8") as f:
        log = json.load(f)
    if schema:
        import jsonschema
        with open(schema, encoding="utf-8") as f:
            jsonschema.validate(log, json.load(f))
    if multitool:
        validate_with_multitool(multitool, log_path)

    if log.get("version") != "2.1.0" or "sarif-2.1.0" not in log.get("$schema", ""):
        fail("not a SARIF 2.1.0 log: version %r, $schema %r" % (log.get("version"), log.get("$schema")))
    runs = log.get("runs")
    if not isinstance(runs, list) or len(runs) != 1:
        fail("one run expected, not %r" % (runs,))
    driver = runs[0]["tool"]["driver"]
    if driver.get("name") != "mmlib-format-check" or not re.match(r"^\d+\.\d+\.\d+$", driver.get("version", "")):
        fail("the tool is not named with its version: %r" % (driver,))
    if not urlparse(driver.get("informationUri", "")).scheme:
        fail("the tool has no absolute informationUri: %r" % (driver.get("informationUri"),))
    rules = [rule["id"] for rule in driver.get("rules", [])]
    if not rules or len(set(rules)) != len(rules) or not all(r.startswith("mmlib-format/") for r in rules):
        fail("the rules are not listed once each: %r" % (rules,))
    for rule in driver["rules"]:
        texts = [rule.get(key, {}).get("text", "") for key in ("shortDescription", "fullDescription", "help")]
        if not all(texts) or not texts[1].endswith("."):
            fail("a rule without its description and help in sentences: %r" % (rule,))
    invocations = runs[0].get("invocations", [])
    if len(invocations) != 1 or invocations[0].get("executionSuccessful") is not (failed is None):
        fail("the run's invocation does not say %s: %r"
             % ("it failed" if failed else "it succeeded", invocations))
    notes = [n["message"]["text"] for n in invocations[0].get("toolExecutionNotifications", [])
             if n.get("level") == "error"]
    if failed is not None and not any(failed in note for note in notes):
        fail("no error notification names %s: %r" % (failed, notes))
    if failed is None and notes:
        fail("error notifications in a successful run: %r" % (notes,))
    warnings = [n["message"]["text"] for n in invocations[0].get("toolExecutionNotifications", [])
                if n.get("level") == "warning"]
    if partly_parsed is not None and not any(
            partly_parsed in note and "clang cannot parse all of it" in note and "error: " in note
            for note in warnings):
        fail("no warning notification names %s with clang's errors: %r" % (partly_parsed, warnings))
    if partly_parsed is None and warnings:
        fail("warning notifications of units that parsed whole: %r" % (warnings,))
    column_kind = runs[0].get("columnKind", "utf16CodeUnits")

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
        uri = location["artifactLocation"]["uri"]
        region = location["region"]
        if region["startLine"] < 1 or region["startColumn"] < 1:
            fail("a result without its place: %r" % (location,))
        fingerprint = result.get("partialFingerprints", {}).get("mmlibFormatCall/v1")
        if not fingerprint or (uri, fingerprint) in fingerprints:
            fail("a result without a fingerprint of its own: %r" % (result,))
        fingerprints.add((uri, fingerprint))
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
        reported.append((uri, region["startLine"], region["startColumn"], result["level"],
                         result["message"]["text"]))

    # The text's findings, each with its URI and its column as the log
    # counts it; its caret checked under its source line.
    printed = []
    with open(text_path, "rb") as f:
        lines = f.read().split(b"\n")
    for i, line in enumerate(lines):
        m = re.match(rb"^(/.+):(\d+):(\d+): (error|warning): (.*)$", line)
        if not m:
            continue
        path, column = m.group(1).decode("utf-8"), int(m.group(3))
        source = lines[i + 1] if i + 2 < len(lines) else b""
        caret = lines[i + 2] if i + 2 < len(lines) else b""
        if not re.match(rb"^[ \t]*\^$", caret):
            fail("no caret line under %r" % (line,))
        prefix = source[:column - 1]
        if caret.decode("utf-8") != screen_indent(prefix) + "^":
            fail("the caret of %r does not stand under column %d of %r: %r"
                 % (line, column, source, caret))
        printed.append((expected_uri(path), int(m.group(2)), column_in(column_kind, prefix),
                        m.group(4).decode(), m.group(5).decode("utf-8")))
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
