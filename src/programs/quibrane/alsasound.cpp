// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sounddevice.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace quibrane {

namespace {

// As the sound server's: a sound can be stopped within this much of it.
constexpr unsigned bufferedMicroseconds = 200'000;

// ALSA prints its own messages on standard error, several lines for a missing card; quibrane
// tells the failure once, in its own words, and in its window.
void quiet(const char*, int, const char*, int, const char*, ...) {
}

class AlsaStream : public SoundDevice {
public:
    AlsaStream(snd_pcm_t* pcm, std::size_t frameBytes)
        : pcm_(pcm)
        , frameBytes_(frameBytes) {}
    ~AlsaStream() override { snd_pcm_close(pcm_); }

    bool write(const char* samples, std::size_t bytes, std::string& error) override {
        snd_pcm_uframes_t frames = bytes / frameBytes_;
        while (frames > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples, frames);
            if (written < 0)
                written = snd_pcm_recover(pcm_, int(written), 1); // an underrun, say
            if (written < 0) {
                error = std::string("ALSA's default device: ") + snd_strerror(int(written));
                return false;
            }
            samples += std::size_t(written) * frameBytes_;
            frames -= snd_pcm_uframes_t(written);
        }
        return true;
    }
    bool finish(std::string& error) override {
        const int result = snd_pcm_drain(pcm_);
        if (result < 0)
            error = std::string("ALSA's default device: ") + snd_strerror(result);
        return result >= 0;
    }
    void discard() override { snd_pcm_drop(pcm_); }

private:
    snd_pcm_t* pcm_;
    std::size_t frameBytes_;
};

} // namespace

std::unique_ptr<SoundDevice> openAlsaDevice(SoundFormat format, std::string& error, bool& missing) {
    static const bool quietened = snd_lib_error_set_handler(quiet) == 0;
    (void)quietened;
    snd_pcm_t* pcm = nullptr;
    int result = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
    if (result == 0) {
        result = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                    format.channels, format.rate, 1, bufferedMicroseconds);
        if (result < 0)
            snd_pcm_close(pcm);
    }
    if (result < 0) {
        missing = result == -ENOENT || result == -ENODEV || result == -ENXIO;
        error = std::string("ALSA's default device: ") + snd_strerror(result);
        return nullptr;
    }
    return std::make_unique<AlsaStream>(pcm, 2 * std::size_t(format.channels));
}

} // namespace quibrane
