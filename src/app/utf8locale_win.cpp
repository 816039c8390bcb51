// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "utf8locale.h"

// Windows titles windows in UTF-16, whatever the locale.
void ensureUtf8CharacterType() {
}
