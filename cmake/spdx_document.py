#!/usr/bin/env python3
# spdx_document.py: writes the SPDX 2.3 document (JSON) of one package: the package.
# SPDX-License-Identifier: MIT
"""Writes the SPDX 2.3 document (JSON) of one package: the package, every file
it installs with its SHA-256 (and the SHA-1 SPDX requires), its licence, what
it depends on and the commit it was built from.

Run at package time by cmake/MMLibCPackPreBuild.cmake on the package's staging
tree. The document lies in the package it describes, so it lists the
package's other files: its own path is left out of the file list and of the
package verification code (packageVerificationCodeExcludedFiles), as SPDX
provides for.

Everything in it comes from the package and its build, never from the clock or
the machine: two builds of one commit give the same document.
"""

import argparse
import datetime
import hashlib
import json
import os
import re
import sys


def file_hashes(path):
    sha1 = hashlib.sha1()
    sha256 = hashlib.sha256()
    with open(path, "rb") as stream:
        for block in iter(lambda: stream.read(1 << 16), b""):
            sha1.update(block)
            sha256.update(block)
    return sha1.hexdigest(), sha256.hexdigest()


def spdx_id(text):
    """An SPDX identifier: letters, digits, '.' and '-' only."""
    return re.sub(r"[^A-Za-z0-9.-]", "-", text)


def package_files(root, excluded):
    """The package's regular files, as './'-paths sorted by name. Links are
    not files of their own in SPDX: their targets are listed."""
    found = []
    for directory, _, names in os.walk(root):
        for name in names:
            path = os.path.join(directory, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            shown = "./" + os.path.relpath(path, root)
            if shown != excluded:
                found.append((shown, path))
    return sorted(found)


def parse_relations(text):
    """'a (>= 1), b' -> [('a', '>= 1'), ('b', '')]: Debian's Depends, or
    RPM's requirements written the same way ('libc.so.6(GLIBC_2.14)(64bit)'
    is a name of its own)."""
    relations = []
    for item in filter(None, (part.strip() for part in text.split(","))):
        match = re.fullmatch(r"(\S+)\s+\(((?:<<|<=|=|>=|>>|<|>)\s*[^()\s]+)\)", item)
        if match:
            relations.append((match.group(1), match.group(2)))
        elif re.fullmatch(r"\S+", item):
            relations.append((item, ""))
        else:
            sys.exit(f"spdx_document.py: cannot read the relation '{item}'")
    return relations


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the package's staging tree")
    parser.add_argument("--document", required=True,
                        help="its path inside the package, e.g. ./usr/share/doc/p/p.spdx.json")
    parser.add_argument("--copy", action="append", default=[],
                        help="another path to write the same document to")
    parser.add_argument("--name", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--architecture", required=True)
    parser.add_argument("--type", choices=["deb", "rpm"], required=True)
    parser.add_argument("--summary", required=True)
    parser.add_argument("--license", required=True)
    parser.add_argument("--copyright", required=True)
    parser.add_argument("--supplier", required=True)
    parser.add_argument("--depends", default="")
    parser.add_argument("--commit", required=True)
    parser.add_argument("--source-date-epoch", type=int, required=True)
    args = parser.parse_args()

    created = datetime.datetime.fromtimestamp(args.source_date_epoch, datetime.timezone.utc)
    package_id = "SPDXRef-Package-" + spdx_id(args.name)
    purl = f"pkg:{args.type}/mmlib/{args.name}@{args.version}?arch={args.architecture}"

    files = []
    relationships = [{"spdxElementId": "SPDXRef-DOCUMENT",
                      "relationshipType": "DESCRIBES",
                      "relatedSpdxElement": package_id}]
    sha1s = []
    for index, (shown, path) in enumerate(package_files(args.root, args.document), 1):
        sha1, sha256 = file_hashes(path)
        sha1s.append(sha1)
        file_id = f"SPDXRef-File-{index}"
        files.append({
            "fileName": shown,
            "SPDXID": file_id,
            "checksums": [{"algorithm": "SHA1", "checksumValue": sha1},
                          {"algorithm": "SHA256", "checksumValue": sha256}],
            "licenseConcluded": args.license,
            "licenseInfoInFiles": ["NOASSERTION"],
            "copyrightText": args.copyright,
        })
        relationships.append({"spdxElementId": package_id,
                              "relationshipType": "CONTAINS",
                              "relatedSpdxElement": file_id})
    # SPDX 2.3, 7.9: the SHA-1 of the sorted SHA-1s of the files, concatenated.
    verification = hashlib.sha1("".join(sorted(sha1s)).encode("ascii")).hexdigest()

    packages = [{
        "name": args.name,
        "SPDXID": package_id,
        "versionInfo": args.version,
        "supplier": args.supplier,
        "originator": args.supplier,
        "downloadLocation": "NOASSERTION",
        "filesAnalyzed": True,
        "packageVerificationCode": {
            "packageVerificationCodeValue": verification,
            "packageVerificationCodeExcludedFiles": [args.document],
        },
        "sourceInfo": f"built from commit {args.commit} of libMMLib",
        "licenseConcluded": args.license,
        "licenseDeclared": args.license,
        "licenseInfoFromFiles": ["NOASSERTION"],
        "copyrightText": args.copyright,
        "summary": args.summary,
        "primaryPackagePurpose": "LIBRARY",
        "externalRefs": [{"referenceCategory": "PACKAGE-MANAGER",
                          "referenceType": "purl",
                          "referenceLocator": purl}],
    }]
    for index, (name, constraint) in enumerate(parse_relations(args.depends), 1):
        dependency_id = f"SPDXRef-Dependency-{index}-{spdx_id(name)}"
        dependency = {
            "name": name,
            "SPDXID": dependency_id,
            "downloadLocation": "NOASSERTION",
            "filesAnalyzed": False,
            "licenseConcluded": "NOASSERTION",
            "licenseDeclared": "NOASSERTION",
            "copyrightText": "NOASSERTION",
        }
        if constraint:
            dependency["comment"] = f"required version: {constraint}"
        packages.append(dependency)
        relationships.append({"spdxElementId": package_id,
                              "relationshipType": "DEPENDS_ON",
                              "relatedSpdxElement": dependency_id})

    document = {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": f"{args.name}-{args.version}-{args.architecture}",
        # Unique per package, version, target and commit, and the same in
        # every build of them.
        "documentNamespace": "https://example.org/spdx/libmmlib/"
                             f"{args.name}-{args.version}-{args.architecture}-{args.commit}",
        "creationInfo": {
            "created": created.strftime("%Y-%m-%dT%H:%M:%SZ"),
            "creators": ["Tool: libMMLib-spdx_document.py", args.supplier],
        },
        "packages": packages,
        "files": files,
        "relationships": relationships,
    }
    text = json.dumps(document, indent=2) + "\n"
    target = os.path.join(args.root, args.document[2:])
    for path in [target] + args.copy:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(text)
        os.chmod(path, 0o644)


if __name__ == "__main__":
    main()
