// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speechprogram.h"

#include "speech/win32speechprogram.h"

#include <windows.h>

SpeechProgram::SpeechProgram() {
    if (!FindWindowW(nullptr, L"Quibrane"))
        speech::startSpeechProgram(std::chrono::milliseconds(0));
}
