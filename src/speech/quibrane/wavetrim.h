#pragma once

#include <chrono>
#include <string>

namespace quibrane {

// The engines begin and end every sound with a good part of a second of silence. This cuts a
// 16-bit PCM WAV file's silence (every sample below −40 dBFS) down to `lead` before the first
// sound and `tail` after the last. A file in any other form, or all silence, is left as it is.
std::string trimSilence(const std::string& wav, std::chrono::milliseconds lead,
                        std::chrono::milliseconds tail);

// The sound as quibrane plays it: 50 ms of silence before, 150 ms after.
std::string trimmedForPlaying(const std::string& wav);

} // namespace quibrane
