// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Where quibrane's sound goes, chosen anew for every sound: the desktop's sound server where one
// runs (PulseAudio, or PipeWire, which answers PulseAudio's clients), so that speech mixes with
// other sounds and follows the desktop's volume; ALSA's default device otherwise, or where the
// server does not answer. Every call may block for as long as the server or the device takes:
// they are made on a thread of their own (see SoundOutput).
namespace quibrane {

// 16-bit little-endian samples, interleaved.
struct SoundFormat {
    unsigned rate;
    unsigned channels;
    bool operator==(const SoundFormat&) const = default;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // False, with the reason, when the samples could not be handed over.
    virtual bool write(const char* samples, std::size_t bytes, std::string& error) = 0;
    // Waits until what was written has been played.
    virtual bool finish(std::string& error) = 0;
    // Throws away what was written and is not played yet.
    virtual void discard() = 0;
};

// Whether sound can be played, and why not, as the speech window tells it.
enum class SoundState {
    Works,
    NoOutput,          // no sound server, and ALSA has no device
    ServerUnreachable, // a server's socket is there, but neither it nor ALSA plays
    DeviceUnusable,    // no server, and ALSA's device cannot be opened (busy, say)
    DeviceFailed,      // the sound output failed while playing
    Stalled,           // the sound output has not taken a sound in time
};

struct SoundStatus {
    SoundState state = SoundState::Works;
    std::string detail; // the libraries' own words, for standard error
    bool operator==(const SoundStatus&) const = default;
};

// The address of the sound server the desktop runs (PULSE_SERVER, or the socket in
// XDG_RUNTIME_DIR); empty where none runs. Given explicitly, it never makes the library start a
// server of its own.
std::string soundServerAddress();

std::unique_ptr<SoundDevice> openSoundServer(const std::string& address, SoundFormat format,
                                             std::string& error);
// `missing` tells a device that is not there from one that is there but refuses.
std::unique_ptr<SoundDevice> openAlsaDevice(SoundFormat format, std::string& error, bool& missing);

// The server where one runs, ALSA otherwise or where the server refuses; on failure `status`
// says why.
std::unique_ptr<SoundDevice> openSoundOutput(SoundFormat format, SoundStatus& status);

} // namespace quibrane
