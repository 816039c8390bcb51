// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace quibrane {

// The engines begin and end every sound with a good part of a second of silence. This cuts a
// 16-bit PCM WAV file's silence (every sample below −40 dBFS) down to `lead` before the first
// sound and `tail` after the last. A file in any other form, or all silence, is left as it is.
std::string trimSilence(const std::string& wav, std::chrono::milliseconds lead,
                        std::chrono::milliseconds tail);

// The sound as quibrane plays it: 50 ms of silence before, 150 ms after.
std::string trimmedForPlaying(const std::string& wav);

// How long a 16-bit PCM WAV file plays; none for a file in any other form.
std::optional<std::chrono::milliseconds> soundLength(const std::string& wav);

// The samples of a 16-bit PCM WAV file, interleaved, with what a sound output needs to play them;
// none for a file in any other form.
struct PcmSamples {
    const char* data;
    std::size_t bytes; // whole frames only
    unsigned rate;
    unsigned channels;
};
std::optional<PcmSamples> pcmSamples(const std::string& wav);

// The first `longest` of a 16-bit PCM WAV file; a shorter one, or one in any other form, as it is.
std::string cutToLength(const std::string& wav, std::chrono::milliseconds longest);

} // namespace quibrane
