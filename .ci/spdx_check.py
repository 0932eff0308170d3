#!/usr/bin/python3
# spdx_check.py: the SPDX 2.3 document of each .deb and .rpm file, the one inside it.
# SPDX-License-Identifier: MIT
"""spdx_check.py BUILD_DIR PACKAGE...: the SPDX 2.3 document of each .deb and
.rpm file, the one inside it (beside its licence) and the copy next to it,
checked against the package itself:
  - the two copies are the same bytes;
  - the fields SPDX 2.3 requires of a document, a package and a file are
    there, the document DESCRIBES the package;
  - every licence expression is valid SPDX, by license-expression's SPDX
    licence list (Debian's python3-license-expression);
  - the file list is exactly the package's regular files but the document,
    each with its SHA-1 and SHA-256, and the package verification code is the
    one SPDX defines over them;
  - the package DEPENDS_ON each package its Depends names (.deb), and names
    the commit of the sources.
Debian 12 has no SPDX document validator (python3-spdx-tools is not in it);
the source tree's licensing is checked by `reuse lint` (.ci/steps/18-reproducible.sh).
"""

import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

from license_expression import get_spdx_licensing

LICENSING = get_spdx_licensing()


def fail(message):
    sys.exit(f"spdx_check.py: {message}")


def unpack(package, into):
    if package.endswith(".deb"):
        subprocess.run(["dpkg-deb", "--extract", package, into], check=True)
    else:
        rpm2cpio = subprocess.Popen(["rpm2cpio", package], stdout=subprocess.PIPE)
        subprocess.run(["cpio", "-idm", "--quiet"], cwd=into, stdin=rpm2cpio.stdout, check=True)
        if rpm2cpio.wait() != 0:
            fail(f"rpm2cpio {package} failed")


def field(package, name):
    if package.endswith(".deb"):
        command = ["dpkg-deb", "--field", package, name]
    else:
        command = ["rpm", "-qp", "--queryformat", "%{" + name + "}", package]
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.strip()


def check_license(where, expression):
    if expression in ("NOASSERTION", "NONE"):
        return
    info = LICENSING.validate(expression)
    if info.errors or info.invalid_symbols:
        fail(f"{where}: '{expression}' is no valid SPDX licence expression: {info.errors}")


def require(where, record, keys):
    missing = [key for key in keys if key not in record]
    if missing:
        fail(f"{where}: no {', '.join(missing)}")


def check(build, package):
    deb = package.endswith(".deb")
    name = field(package, "Package" if deb else "NAME")
    stem = os.path.basename(package)[: -len(".deb" if deb else ".rpm")]
    inside = (f"./usr/share/doc/{name}/{name}.spdx.json" if deb
              else f"./usr/share/licenses/{name}/{name}.spdx.json")
    with tempfile.TemporaryDirectory() as tree:
        unpack(package, tree)
        path = os.path.join(tree, inside[2:])
        if not os.path.isfile(path):
            fail(f"{package}: no {inside}")
        with open(path, "rb") as stream:
            text = stream.read()
        with open(os.path.join(build, stem + ".spdx.json"), "rb") as stream:
            if stream.read() != text:
                fail(f"{package}: {stem}.spdx.json differs from its {inside}")
        document = json.loads(text)
        where = f"{package}: {inside}"
        require(where, document, ["spdxVersion", "dataLicense", "SPDXID", "name",
                                  "documentNamespace", "creationInfo", "packages"])
        if document["spdxVersion"] != "SPDX-2.3" or document["dataLicense"] != "CC0-1.0":
            fail(f"{where}: not an SPDX-2.3 document under CC0-1.0")
        require(where + " creationInfo", document["creationInfo"], ["created", "creators"])
        if not re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", document["creationInfo"]["created"]):
            fail(f"{where}: creationInfo.created is not SPDX's UTC time")
        ids = set()
        for element in document["packages"] + document.get("files", []):
            if not re.fullmatch(r"SPDXRef-[A-Za-z0-9.-]+", element["SPDXID"]):
                fail(f"{where}: bad SPDXID {element['SPDXID']}")
            if element["SPDXID"] in ids:
                fail(f"{where}: SPDXID {element['SPDXID']} twice")
            ids.add(element["SPDXID"])
        main = document["packages"][0]
        require(where + " package", main, ["name", "SPDXID", "versionInfo", "downloadLocation",
                                           "licenseConcluded", "licenseDeclared", "copyrightText",
                                           "packageVerificationCode", "sourceInfo"])
        if main["name"] != name:
            fail(f"{where}: describes {main['name']}, not {name}")
        if not re.search(r"commit [0-9a-f]{40}\b", main["sourceInfo"]):
            fail(f"{where}: names no commit: {main['sourceInfo']}")
        for element in document["packages"]:
            require(where + " package " + element["name"], element,
                    ["name", "SPDXID", "downloadLocation"])
            for key in ("licenseConcluded", "licenseDeclared"):
                check_license(where, element.get(key, "NOASSERTION"))
        if not deb and main["licenseDeclared"] != field(package, "LICENSE"):
            fail(f"{where}: licence {main['licenseDeclared']}, the package says otherwise")
        relations = {(r["spdxElementId"], r["relationshipType"], r["relatedSpdxElement"])
                     for r in document["relationships"]}
        if ("SPDXRef-DOCUMENT", "DESCRIBES", main["SPDXID"]) not in relations:
            fail(f"{where}: does not DESCRIBE its package")

        # The files: exactly the package's, with their hashes.
        actual = {}
        for directory, _, names in os.walk(tree):
            for file_name in names:
                full = os.path.join(directory, file_name)
                shown = "./" + os.path.relpath(full, tree)
                if os.path.isfile(full) and not os.path.islink(full) and shown != inside:
                    with open(full, "rb") as stream:
                        data = stream.read()
                    actual[shown] = (hashlib.sha1(data).hexdigest(), hashlib.sha256(data).hexdigest())
        listed = {}
        for entry in document.get("files", []):
            require(where + " file", entry, ["fileName", "SPDXID", "checksums", "copyrightText"])
            check_license(where, entry.get("licenseConcluded", "NOASSERTION"))
            sums = {c["algorithm"]: c["checksumValue"] for c in entry["checksums"]}
            listed[entry["fileName"]] = (sums.get("SHA1"), sums.get("SHA256"))
            if (main["SPDXID"], "CONTAINS", entry["SPDXID"]) not in relations:
                fail(f"{where}: the package does not CONTAIN {entry['fileName']}")
        if listed != actual:
            wrong = sorted(set(listed.items()) ^ set(actual.items()))
            fail(f"{where}: the file list differs from the package's files: {wrong}")
        code = hashlib.sha1("".join(sorted(sha1 for sha1, _ in actual.values())).encode()).hexdigest()
        verification = main["packageVerificationCode"]
        if verification["packageVerificationCodeValue"] != code:
            fail(f"{where}: package verification code {verification['packageVerificationCodeValue']},"
                 f" not {code}")
        if verification.get("packageVerificationCodeExcludedFiles") != [inside]:
            fail(f"{where}: the document itself is not excluded from the verification code")

        # What it depends on: every package of a .deb's Depends.
        depended = {p["SPDXID"]: p["name"] for p in document["packages"][1:]}
        on = {depended[r[2]] for r in relations if r[0] == main["SPDXID"] and r[1] == "DEPENDS_ON"}
        if deb:
            names = {re.split(r"[ (]", part.strip())[0]
                     for part in field(package, "Depends").split(",") if part.strip()}
            if on != names:
                fail(f"{where}: DEPENDS_ON {sorted(on)}, the package's Depends {sorted(names)}")
        else:
            requires = subprocess.run(["rpm", "-qp", "--requires", package], check=True,
                                      capture_output=True, text=True).stdout.split("\n")
            names = {line.split(" ")[0] for line in requires if line}
            # rpm's own features aside, a package that requires something
            # lists it (the documentation package requires nothing).
            needed = {name for name in names if not name.startswith("rpmlib(")}
            if (needed and not on) or not on <= names:
                fail(f"{where}: DEPENDS_ON {sorted(on - names)}, which the package does not require")
        print(f"{os.path.basename(package)}: SPDX 2.3, {len(listed)} files with SHA-256, "
              f"licence {main['licenseDeclared']}, {len(on)} dependencies, {main['sourceInfo']}")


def main():
    build = sys.argv[1]
    for package in sys.argv[2:]:
        check(build, package)


if __name__ == "__main__":
    main()
