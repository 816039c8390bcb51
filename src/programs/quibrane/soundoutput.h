// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sounddevice.h"

#include <memory>
#include <string>
#include <thread>

// Plays one sound at a time on a thread of its own, so that a sound server or a device that
// stalls never holds up the caller: every call here returns at once. The thread checks the
// output as it starts, and again every few seconds while no sound can be played, so that its
// status follows a server that starts or a device that comes back even when nothing is said.
// Whenever a sound ends or the status changes, a byte is written to wakeDescriptor(). The output
// is opened ahead while a sound is being made, so that it begins at once, and closed after each
// sound, so that nothing holds a device while nothing is said.
namespace quibrane {

class SoundOutput {
public:
    SoundOutput();
    // Stops the sound; a thread that the output holds longer than a moment is left to the
    // process's end.
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    int wakeDescriptor() const;
    // Reads away what woke the caller.
    void clearWake();

    // Whether the last sound is still with the output (playing, being stopped, or stalled).
    bool busy() const;
    // A sound comes soon: the output is opened for it now.
    void prepare();
    // Plays a 16-bit PCM WAV sound; only when not busy.
    void play(std::string wave);
    // The sound playing stops within a fraction of a second.
    void stop();
    // The sound playing is given up as stalled: the status says so until the output answers.
    void giveUp(std::string detail);
    // Whether the sound last played has ended since the last call, played or not.
    bool ended();

    SoundStatus status() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

} // namespace quibrane
