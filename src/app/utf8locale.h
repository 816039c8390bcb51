// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes the character type UTF-8 when the environment names no UTF-8 locale (a freshly
// installed system sets none). Qt and Xlib otherwise store the Japanese window titles as raw
// bytes in WM_NAME, where the desktop cannot read them. Call before the application object.
void ensureUtf8CharacterType();
