#!/usr/bin/env python3
# normalise_archives.py: removes from CPack's archives what the builder, not the sources, decides.
# SPDX-License-Identifier: MIT
"""normalise_archives.py PACKAGE...: removes from CPack's archives what the
builder, not the sources, decides, so that two builds give the same bytes.
Run by cmake/MMLibCPackPostBuild.cmake on the files CPack made.
  .deb     the ar members (debian-binary, control.tar.*, data.tar.*) get the
           mode 0644 in their headers: CPack gives them the mode of the files
           it wrote, which the builder's umask decides.
  .tar.gz  every member is owned by root:root (uid and gid 0): CPack's archive
           generator keeps the builder's user and group. Written again with
           the same members in the same order, gzip's header without a time
           or a file name. (The .deb and .rpm files are root's already.)
"""

import gzip
import io
import os
import sys
import tarfile

AR_HEADER = 60  # name 16, mtime 12, uid 6, gid 6, mode 8, size 10, magic 2


def normalise_deb(path):
    with open(path, "r+b") as archive:
        data = bytearray(archive.read())
        if not data.startswith(b"!<arch>\n"):
            sys.exit(f"{path}: not an ar archive")
        offset = 8
        while offset + AR_HEADER <= len(data):
            header = data[offset:offset + AR_HEADER]
            if header[58:60] != b"`\n":
                sys.exit(f"{path}: bad ar header at {offset}")
            data[offset + 40:offset + 48] = b"100644  "
            size = int(header[48:58])
            offset += AR_HEADER + size + (size & 1)
        archive.seek(0)
        archive.write(data)


def normalise_tar_gz(path):
    output = io.BytesIO()
    with tarfile.open(path, "r:gz") as source, \
            gzip.GzipFile(filename="", mode="wb", fileobj=output, mtime=0, compresslevel=9) as packed, \
            tarfile.open(fileobj=packed, mode="w", format=tarfile.PAX_FORMAT) as target:
        for member in source.getmembers():
            member.uid = member.gid = 0
            member.uname = member.gname = "root"
            member.pax_headers = {}
            content = source.extractfile(member) if member.isreg() else None
            target.addfile(member, content)
    with open(path + ".new", "wb") as stream:
        stream.write(output.getvalue())
    os.replace(path + ".new", path)


for package in sys.argv[1:]:
    if package.endswith(".deb"):
        normalise_deb(package)
    elif package.endswith(".tar.gz"):
        normalise_tar_gz(package)
