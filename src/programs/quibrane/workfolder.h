// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// A folder only this process can read, for the text and sound files, in XDG_RUNTIME_DIR, or
// where that cannot hold it (read-only, say) in TMPDIR, or in /tmp; its name carries the process's
// number, so that the folders of speech programs that ended without removing them (killed, say) are
// known and removed first. Only this user's folders are touched, and nothing in them is followed.
// Empty when none can be made.
std::string makeWorkDirectory();
