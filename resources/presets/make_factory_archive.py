#!/usr/bin/env python3
"""Builds the factory preset archive that is compiled into the plug-in.

Usage: make_factory_archive.py OUTPUT.zip PRESET.rbprs...

The entries are, in this order: "Presets/", "Presets/.DS_Store",
"Presets/Factory/", "Presets/Factory/.DS_Store", then one
"Presets/Factory/<name>.rbprs" per preset file in the order given. Folders are
stored, files deflated; fixed timestamps keep the archive reproducible.
"""
import os
import sys
import zipfile

TIMESTAMP = (2024, 1, 1, 0, 0, 0)


def add_folder(archive, name):
    info = zipfile.ZipInfo(name, TIMESTAMP)
    info.compress_type = zipfile.ZIP_STORED
    info.external_attr = (0o40755 << 16) | 0x10
    archive.writestr(info, b"")


def add_file(archive, name, data):
    info = zipfile.ZipInfo(name, TIMESTAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o100644 << 16
    archive.writestr(info, data)


def main(arguments):
    if len(arguments) < 2:
        sys.stderr.write(__doc__)
        return 2

    output, presets = arguments[0], arguments[1:]
    temporary = output + ".partial"

    with zipfile.ZipFile(temporary, "w") as archive:
        add_folder(archive, "Presets/")
        add_file(archive, "Presets/.DS_Store", b"")
        add_folder(archive, "Presets/Factory/")
        add_file(archive, "Presets/Factory/.DS_Store", b"")

        for path in presets:
            with open(path, "rb") as preset:
                add_file(archive, "Presets/Factory/" + os.path.basename(path), preset.read())

    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
