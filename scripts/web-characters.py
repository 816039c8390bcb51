#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints every character ミルトカ can show in a browser, for the fonts cut down to them: the
printable ASCII characters a child may type, every other character in the program's own sources,
and the Japanese texts of the Qt dialogs it opens, read from Qt's translation file.

Usage: web-characters.py SOURCE_DIR QTBASE_JA_QM
"""
import pathlib
import struct
import sys

# The Qt contexts whose texts the colour dialog and its buttons show.
dialog_contexts = {"QColorDialog", "QColorShower", "QColorLuminancePicker", "QColorPicker",
                   "QDialogButtonBox", "QPlatformTheme", "QGuiApplication", "QLineEdit",
                   "QWidgetTextControl", "QWellArray", "QScrollBar", "QAbstractSpinBox"}


def source_characters(source_dir):
    characters = set()
    for folder in ("app", "clockface", "modes", "quiz", "timeentry", "ui", "speech"):
        for path in sorted((pathlib.Path(source_dir) / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and "quibrane" not in path.parts:
                characters.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7e)
    return characters


def translations(qm_path):
    """(context, translation) of every message in a Qt .qm file."""
    data = pathlib.Path(qm_path).read_bytes()
    position = 16  # the file's magic number
    messages = b""
    while position < len(data):
        tag, length = data[position], struct.unpack(">I", data[position + 1:position + 5])[0]
        if tag == 0x69:  # the messages block
            messages = data[position + 5:position + 5 + length]
        position += 5 + length
    found, context, translation, position = [], "", "", 0
    while position < len(messages):
        tag = messages[position]
        position += 1
        if tag == 1:  # the end of one message
            found.append((context, translation))
            translation = ""
        elif tag == 3:  # a translation, in UTF-16
            length = struct.unpack(">I", messages[position:position + 4])[0]
            position += 4
            if length != 0xFFFFFFFF:
                translation += messages[position:position + length].decode("utf-16-be")
                position += length
        elif tag in (6, 7, 8):  # source text, context, comment, in Latin-1 or UTF-8
            length = struct.unpack(">I", messages[position:position + 4])[0]
            text = messages[position + 4:position + 4 + length].decode("utf-8", "replace")
            position += 4 + length
            if tag == 7:
                context = text
        elif tag == 5:  # a hash
            position += 4
        else:
            raise SystemExit(f"{qm_path}: unknown tag {tag} in its messages")
    return found


def main():
    source_dir, qm_path = sys.argv[1:3]
    characters = {chr(c) for c in range(0x20, 0x7f)} | source_characters(source_dir)
    for context, translation in translations(qm_path):
        if context in dialog_contexts:
            characters.update(translation)
    characters -= {"\n", "\r", "\t"}
    print("".join(sorted(characters)))


main()
