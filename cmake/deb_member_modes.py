#!/usr/bin/env python3
"""deb_member_modes.py DEB...: gives the members of each .deb (an ar archive:
debian-binary, control.tar.*, data.tar.*) the mode 0644 in their ar headers.
CPack writes them with the mode of the files it made, which the builder's
umask decides, so that two builds would differ there alone. Run by
cmake/MMLibCPackPostBuild.cmake on the .deb files CPack made."""

import sys

HEADER = 60  # name 16, mtime 12, uid 6, gid 6, mode 8, size 10, magic 2


def normalise(path):
    with open(path, "r+b") as archive:
        data = bytearray(archive.read())
        if not data.startswith(b"!<arch>\n"):
            sys.exit(f"{path}: not an ar archive")
        offset = 8
        while offset + HEADER <= len(data):
            header = data[offset:offset + HEADER]
            if header[58:60] != b"`\n":
                sys.exit(f"{path}: bad ar header at {offset}")
            data[offset + 40:offset + 48] = b"100644  "
            size = int(header[48:58])
            offset += HEADER + size + (size & 1)
        archive.seek(0)
        archive.write(data)


for deb in sys.argv[1:]:
    normalise(deb)
