// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// On Windows ミルトカ brings its speech program along, as the launcher does on Linux: it starts
// quibrane.exe from its own folder when no speech window is there yet, without waiting for it.
// The speech program ends by itself once the last ミルトカ has ended, however it ended; one that
// is gone is started again for the next text (speech::Win32SpeechPlatform).
class SpeechProgram {
public:
    SpeechProgram();
};
