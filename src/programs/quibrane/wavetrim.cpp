// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wavetrim.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace quibrane {

namespace {

// −40 dBFS of a 16-bit sample's full scale.
constexpr int silenceLevel = 328;

// Builds the value from the highest byte down, so the bytes 0x10 0x27 read as 0x2710, or 10000.
// The caller must keep `at + size` within the string. The cast to std::uint8_t stops a char above
// 0x7f from spreading its sign over the higher bits.
std::uint32_t readLittle(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

void writeLittle(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
}

struct Chunk {
    std::size_t start; // of its contents
    std::size_t size;
};

// Walks the chunks from byte 12, after RIFF, the file's size and WAVE, to the first with this
// four-letter id. A size that runs past the end of the file is cut to the bytes there are, so the
// contents returned lie within the file.
std::optional<Chunk> findChunk(const std::string& wav, const char* id) {
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::size_t size = readLittle(wav, at + 4, 4);
        if (wav.compare(at, 4, id) == 0)
            return Chunk{at + 8, std::min(size, wav.size() - (at + 8))};
        // Chunks start at even offsets: one at 12 with 5 bytes of contents is followed by one at
        // 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size % 2);
    }
    return std::nullopt;
}

// A 16-bit PCM WAV file's layout; none for a file in any other form.
struct Pcm {
    Chunk data;
    std::size_t frameBytes;
    std::size_t rate;
    std::size_t frames() const { return data.size / frameBytes; }
};

std::optional<Pcm> pcmOf(const std::string& wav) {
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    const std::optional<Chunk> format = findChunk(wav, "fmt ");
    const std::optional<Chunk> data = findChunk(wav, "data");
    // The chunk's size is tested first, as the sample width lies in its bytes 14 and 15.
    if (!format || !data || format->size < 16 || readLittle(wav, format->start, 2) != 1 ||
        readLittle(wav, format->start + 14, 2) != 16)
        return std::nullopt;
    const std::size_t channels = readLittle(wav, format->start + 2, 2);
    const std::size_t rate = readLittle(wav, format->start + 4, 4);
    // Both become divisors: the channels through frameBytes in frames(), the rate in
    // soundLength().
    if (channels == 0 || rate == 0)
        return std::nullopt;
    return Pcm{*data, 2 * channels, rate};
}

// The frames from `begin` to `end` of the file, with its header's sizes written anew.
std::string excerpt(const std::string& wav, const Pcm& pcm, std::size_t begin, std::size_t end) {
    // Everything before the samples is kept and anything after them dropped. With a 44-byte header
    // and 100 mono frames the data size becomes 200 and the RIFF size 244 - 8 = 236, as it does
    // not count the first eight bytes.
    std::string cut = wav.substr(0, pcm.data.start);
    cut.append(wav, pcm.data.start + begin * pcm.frameBytes, (end - begin) * pcm.frameBytes);
    writeLittle(cut, pcm.data.start - 4, std::uint32_t((end - begin) * pcm.frameBytes));
    writeLittle(cut, 4, std::uint32_t(cut.size() - 8));
    return cut;
}

std::size_t framesIn(std::chrono::milliseconds length, std::size_t rate) {
    return std::size_t(length.count()) * rate / 1000;
}

} // namespace

std::string trimSilence(const std::string& wav, std::chrono::milliseconds lead,
                        std::chrono::milliseconds tail) {
    const std::optional<Pcm> pcm = pcmOf(wav);
    if (!pcm)
        return wav;
    const std::size_t frames = pcm->frames();
    const std::size_t channels = pcm->frameBytes / 2;
    const auto loud = [&](std::size_t frame) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const auto sample = std::int16_t(
                readLittle(wav, pcm->data.start + frame * pcm->frameBytes + 2 * channel, 2));
            if (std::abs(int(sample)) > silenceLevel)
                return true;
        }
        return false;
    };
    std::size_t first = 0;
    while (first < frames && !loud(first))
        ++first;
    if (first == frames)
        return wav;
    std::size_t last = frames - 1;
    // Needs no lower bound: the frame `first` is loud, so the search ends there at the latest.
    while (!loud(last))
        --last;

    // At 24000 Hz a lead of 50 ms is 1200 frames: a first loud frame of 5000 gives 3800, while
    // 1000 gives 0, where the unsigned difference would wrap round.
    const std::size_t begin =
        first > framesIn(lead, pcm->rate) ? first - framesIn(lead, pcm->rate) : 0;
    const std::size_t end = std::min(frames, last + 1 + framesIn(tail, pcm->rate));
    return excerpt(wav, *pcm, begin, end);
}

std::optional<std::chrono::milliseconds> soundLength(const std::string& wav) {
    const std::optional<Pcm> pcm = pcmOf(wav);
    if (!pcm)
        return std::nullopt;
    // Multiplied before it is divided, so that parts of a second survive: 36000 frames at 48000 Hz
    // give 750 ms.
    return std::chrono::milliseconds(pcm->frames() * 1000 / pcm->rate);
}

std::string cutToLength(const std::string& wav, std::chrono::milliseconds longest) {
    const std::optional<Pcm> pcm = pcmOf(wav);
    if (!pcm || pcm->frames() <= framesIn(longest, pcm->rate))
        return wav;
    return excerpt(wav, *pcm, 0, framesIn(longest, pcm->rate));
}

std::optional<PcmSamples> pcmSamples(const std::string& wav) {
    const std::optional<Pcm> pcm = pcmOf(wav);
    if (!pcm)
        return std::nullopt;
    // Points into `wav` without copying, so the samples hold only while that string lives
    // unchanged.
    return PcmSamples{wav.data() + pcm->data.start, pcm->frames() * pcm->frameBytes,
                      unsigned(pcm->rate), unsigned(pcm->frameBytes / 2)};
}

std::string trimmedForPlaying(const std::string& wav) {
    using namespace std::chrono_literals;
    return trimSilence(wav, 50ms, 150ms);
}

} // namespace quibrane
