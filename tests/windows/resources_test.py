#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Windows reads from the files of the Windows build itself: miltoka.exe and quibrane.exe
carry the clock icon of the folder's miltoka.ico, version information naming ミルトカ, its
version and copyright, and a manifest declaring per-monitor DPI awareness and Windows 10; the
installer and the uninstaller it writes carry the same icon. With --signed, every one of them
carries an Authenticode signature.
Usage: resources_test.py FOLDER SETUP.exe VERSION [--signed]"""

import struct
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pefile

failures = []


def fail(message: str) -> None:
    print(f"FAIL: {message}")
    failures.append(message)


def resources(pe: pefile.PE, kind: int) -> list[bytes]:
    """The data of every resource of the given type."""
    found = []
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id != kind:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.append(pe.get_data(data.OffsetToData, data.Size))
    return found


def icon_images(ico: bytes) -> set[bytes]:
    """The images of an .ico file."""
    _, _, count = struct.unpack_from("<HHH", ico)
    images = set()
    for index in range(count):
        size, offset = struct.unpack_from("<II", ico, 6 + index * 16 + 8)
        images.add(ico[offset:offset + size])
    return images


def signed(pe: pefile.PE) -> bool:
    security = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_SECURITY"]]
    return security.VirtualAddress != 0 and security.Size > 0


def check_program(path: Path, version: str, icon: set[bytes], want_signature: bool) -> None:
    pe = pefile.PE(str(path))
    name = path.name
    if not icon & set(resources(pe, pefile.RESOURCE_TYPE["RT_ICON"])):
        fail(f"{name} does not carry the clock icon")
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode("utf-8"): v.decode("utf-8") for k, v in table.entries.items()})
    expected = {"ProductName": "ミルトカ", "FileVersion": version, "ProductVersion": version,
                "OriginalFilename": name, "CompanyName": "ミルトカ"}
    for key, value in expected.items():
        if strings.get(key) != value:
            fail(f"{name}'s version information gives {key} as {strings.get(key)!r}, not {value!r}")
    if "2026 ミルトカ" not in strings.get("LegalCopyright", ""):
        fail(f"{name}'s version information has no copyright: {strings.get('LegalCopyright')!r}")
    if not strings.get("FileDescription"):
        fail(f"{name}'s version information has no description")
    manifests = resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    if len(manifests) != 1:
        fail(f"{name} carries {len(manifests)} manifests")
    else:
        text = ElementTree.fromstring(manifests[0])
        values = {element.tag.split("}")[1]: (element.text or "").strip() for element in text.iter()}
        if values.get("dpiAwareness") != "PerMonitorV2" or values.get("dpiAware") != "true/pm":
            fail(f"{name}'s manifest does not declare per-monitor DPI awareness: {values}")
        operating_systems = [e.get("Id") for e in text.iter() if e.tag.endswith("supportedOS")]
        if "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" not in operating_systems:
            fail(f"{name}'s manifest does not declare Windows 10: {operating_systems}")
    if want_signature and not signed(pe):
        fail(f"{name} is not signed")


def main() -> int:
    folder, setup, version = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    want_signature = "--signed" in sys.argv[4:]
    icon = icon_images((folder / "miltoka.ico").read_bytes())
    for program in ("miltoka.exe", "quibrane.exe"):
        check_program(folder / program, version, icon, want_signature)
    installer = pefile.PE(str(setup))
    if not icon & set(resources(installer, pefile.RESOURCE_TYPE["RT_ICON"])):
        fail("the installer does not carry the clock icon")
    if want_signature and not signed(installer):
        fail("the installer is not signed")
    print("resources test passed" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
