// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

namespace speech {

// Starts the speech program quibrane.exe from the running program's own folder, to end by
// itself once no ミルトカ runs, and waits up to `wait` for its window titled "Quibrane"; sooner
// where the program cannot start or ends with an error. Whether the window is there.
bool startSpeechProgram(std::chrono::milliseconds wait);

} // namespace speech
