#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives a font a new family name: its family, full, PostScript and unique names, in every
language, are replaced; its copyright, licence and version names stay.

Usage: rename-font.py FONT FAMILY
"""
import sys

from fontTools.ttLib import TTFont

path, family = sys.argv[1:3]
font = TTFont(path)
names = font["name"]
postscript = family.replace(" ", "") + "-Regular"
replaced = {1: family, 3: f"{family} (cut down)", 4: family, 6: postscript, 16: family,
            17: "Regular", 2: "Regular"}
names.names = [record for record in names.names if record.nameID not in replaced]
for name_id, text in replaced.items():
    names.setName(text, name_id, 3, 1, 0x409)
    names.setName(text, name_id, 1, 0, 0)
font.save(path)
