// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a graphical desktop is there for the window. On Linux that is an X server or a Wayland
// compositor named in the environment, unless a platform of Qt's is chosen (offscreen, say);
// without any, Qt would abort with advice about reinstalling the program.
bool graphicalDesktopFound(int argc, const char* const argv[]);

// What the program says when there is none: one line, in Japanese and English.
extern const char noGraphicalDesktopMessage[];
