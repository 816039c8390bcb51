// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sounddevice.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstdint>

namespace quibrane {

namespace {

// What the server holds ahead of what it plays: writes block once it is full, so a sound can
// be stopped within this much of it.
constexpr pa_usec_t bufferedMicroseconds = 200'000;

// Plays through PulseAudio's blocking simple API. The object owns the open stream it is given and
// frees it when destroyed. Writing and draining both leave their error code in the shared field,
// and a common helper turns it into the caller's message.
class SoundServerStream : public SoundDevice {
public:
    explicit SoundServerStream(pa_simple* stream)
        : stream_(stream) {}
    ~SoundServerStream() override { pa_simple_free(stream_); }

    bool write(const char* samples, std::size_t bytes, std::string& error) override {
        return succeeded(pa_simple_write(stream_, samples, bytes, &code_), error);
    }
    bool finish(std::string& error) override {
        return succeeded(pa_simple_drain(stream_, &code_), error);
    }
    // The null pointer drops the error code: the sound is being abandoned, so a failed flush has
    // nobody to tell.
    void discard() override { pa_simple_flush(stream_, nullptr); }

private:
    // The library call is an argument here, so it has already set the code when the body reads it.
    // On success the caller's text is left as it was.
    bool succeeded(int result, std::string& error) const {
        if (result < 0)
            error = std::string("the sound server: ") + pa_strerror(code_);
        return result >= 0;
    }

    pa_simple* stream_;
    int code_ = 0;
};

} // namespace

std::unique_ptr<SoundDevice> openSoundServer(const std::string& address, SoundFormat format,
                                             std::string& error) {
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, format.rate, std::uint8_t(format.channels)};
    pa_buffer_attr buffer;
    // The largest unsigned value leaves a field to the server's default; only the target length is
    // set.
    buffer.maxlength = std::uint32_t(-1);
    // For 48000 Hz mono this is 9600 frames of two bytes, 19200 bytes.
    buffer.tlength = std::uint32_t(pa_usec_to_bytes(bufferedMicroseconds, &sampleFormat));
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = std::uint32_t(-1);
    buffer.fragsize = std::uint32_t(-1);
    int code = 0;
    // The null device means the server's default output.
    pa_simple* stream = pa_simple_new(address.c_str(), "Quibrane", PA_STREAM_PLAYBACK, nullptr,
                                      "speech", &sampleFormat, nullptr, &buffer, &code);
    if (!stream) {
        error = "the sound server " + address + ": " + pa_strerror(code);
        return nullptr;
    }
    return std::make_unique<SoundServerStream>(stream);
}

} // namespace quibrane
