// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <windows.h>

// On Windows ミルトカ brings its speech program along, as the launcher does on Linux: it starts
// quibrane.exe from its own folder when no speech window is there yet, and when ミルトカ ends it
// closes the speech program it started, and only that one.
class SpeechProgram {
public:
    SpeechProgram();
    ~SpeechProgram();
    SpeechProgram(const SpeechProgram&) = delete;
    SpeechProgram& operator=(const SpeechProgram&) = delete;

private:
    PROCESS_INFORMATION started_{};
};
