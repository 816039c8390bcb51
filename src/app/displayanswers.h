// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Where the window would go to the X server that DISPLAY names (neither a Wayland compositor nor
// a platform of Qt's is chosen) and that server does not answer, the one line that says so, in
// Japanese and English; empty otherwise. Qt would abort there, with advice about reinstalling
// the program, and leave a core file.
std::string displayNotAnswering(int argc, const char* const argv[]);
