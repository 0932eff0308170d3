# source_files.py: the files of the source tree that the manual's fact tests read, build trees left out.
# SPDX-License-Identifier: MIT
import os


def source_files(source_dir, skipped_directories):
    """Yields (directory, name) of every file below source_dir, in a stable order.

    Hidden directories, those named in skipped_directories and build trees
    (whatever their names: they hold copies and generated files) are left out.
    """
    for directory, subdirectories, files in os.walk(source_dir):
        subdirectories[:] = sorted(
            name for name in subdirectories
            if not name.startswith(".") and name not in skipped_directories
            and not os.path.exists(os.path.join(directory, name, "CMakeCache.txt")))
        for name in sorted(files):
            yield directory, name
