// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speechprogram.h"

#include "speech/win32speechprogram.h"

SpeechProgram::SpeechProgram() {
    speech::bringSpeechProgramAlong();
}
