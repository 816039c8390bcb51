/*
 * Shortens the quiet start and end of a WAV file held in a string. trimSilence() finds the format
 * and data chunks, searches for the first and last loud frame, and copies what lies between them,
 * with a margin on either side, behind the bytes that preceded the samples. It then corrects the
 * two sizes stored there. Input it does not handle comes back unchanged, without an error.
 */
#include "wavetrim.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace quibrane {

namespace {

// −40 dBFS of a 16-bit sample's full scale.
constexpr int silenceLevel = 328;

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

std::optional<Chunk> findChunk(const std::string& wav, const char* id) {
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::size_t size = readLittle(wav, at + 4, 4);
        // A stated size that runs past the end of the file is cut to what is there, so that the
        // samples read later stay inside the string.
        if (wav.compare(at, 4, id) == 0)
            return Chunk{at + 8, std::min(size, wav.size() - (at + 8))};
        // Chunks are padded to an even length, and the size leaves the pad byte out: 5 bytes of
        // contents in the chunk at 12 put the next one at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size % 2);
    }
    return std::nullopt;
}

} // namespace

std::string trimSilence(const std::string& wav, std::chrono::milliseconds lead,
                        std::chrono::milliseconds tail) {
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        return wav;
    const std::optional<Chunk> format = findChunk(wav, "fmt ");
    const std::optional<Chunk> data = findChunk(wav, "data");
    if (!format || !data || format->size < 16 || readLittle(wav, format->start, 2) != 1 ||
        readLittle(wav, format->start + 14, 2) != 16)
        return wav;
    const std::size_t channels = readLittle(wav, format->start + 2, 2);
    const std::size_t rate = readLittle(wav, format->start + 4, 4);
    if (channels == 0 || rate == 0)
        return wav;

    const std::size_t frameBytes = 2 * channels;
    const std::size_t frames = data->size / frameBytes;
    const auto loud = [&](std::size_t frame) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const auto sample =
                std::int16_t(readLittle(wav, data->start + frame * frameBytes + 2 * channel, 2));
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
    // Stops at `first` at the latest, which is known to be loud, so `last` cannot run below 0.
    std::size_t last = frames - 1;
    while (!loud(last))
        --last;

    // Multiplies before dividing, so that little is lost to rounding: 50 ms at 22050 Hz give 1102
    // frames.
    const auto framesIn = [rate](std::chrono::milliseconds length) {
        return std::size_t(length.count()) * rate / 1000;
    };
    // Compared before subtracting, because an unsigned difference would wrap when the sound starts
    // within the lead.
    const std::size_t begin = first > framesIn(lead) ? first - framesIn(lead) : 0;
    const std::size_t end = std::min(frames, last + 1 + framesIn(tail));

    std::string trimmed = wav.substr(0, data->start);
    trimmed.append(wav, data->start + begin * frameBytes, (end - begin) * frameBytes);
    // The chunk's size field is the four bytes just before its contents. The RIFF size at 4 does
    // not count the file's first eight bytes.
    writeLittle(trimmed, data->start - 4, std::uint32_t((end - begin) * frameBytes));
    writeLittle(trimmed, 4, std::uint32_t(trimmed.size() - 8));
    return trimmed;
}

std::string trimmedForPlaying(const std::string& wav) {
    using namespace std::chrono_literals;
    return trimSilence(wav, 50ms, 150ms);
}

} // namespace quibrane
