// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

// ミルトカ on Windows brings its speech program, quibrane.exe from its own folder, along.
namespace speech {

// From now on this program brings the speech program along: it starts it now, without waiting,
// where no speech window is there, and the speech bridge starts it again wherever a text finds
// it gone (the test programs, which never call this, leave it alone).
void bringSpeechProgramAlong();
bool bringsSpeechProgramAlong();

// Starts the speech program, to end by itself once no ミルトカ runs, and waits up to `wait` for
// its window titled "Quibrane"; sooner where the program cannot start or ends with an error.
// Whether the window is there.
bool startSpeechProgram(std::chrono::milliseconds wait);

} // namespace speech
