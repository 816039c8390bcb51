// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speaker.h"

#include "texts.h"
#include "wavetrim.h"

#include <chrono>

namespace quibrane {

namespace {

// Turns queued texts into sound with two threads. next() takes a text from the queue and hands it
// to the worker through job_; the worker posts the finished sound back as a window message, and
// synthesised() keeps it in ready_ until next() finds nothing playing and passes it to play().
// played() closes the device and calls next() again. The mutex guards only job_ and ending_; the
// queue and the sounds on their way have no lock, so say(), synthesised() and played() must run on
// one thread.
std::uint32_t little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

// The format and the samples of a PCM WAV file's fmt and data chunks.
struct Pcm {
    WAVEFORMATEX format{};
    const char* samples = nullptr;
    DWORD size = 0;
};

// Accepts a data chunk only after a PCM fmt chunk. `samples` points into `wave`, which must
// outlive its use.
std::optional<Pcm> pcmOf(const std::string& wave) {
    if (wave.size() < 12 || wave.compare(0, 4, "RIFF") != 0 || wave.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Pcm pcm;
    bool formatRead = false;
    for (std::size_t at = 12; at + 8 <= wave.size();) {
        const std::size_t body = at + 8;
        const std::size_t size = std::min<std::size_t>(little(wave, at + 4, 4), wave.size() - body);
        if (wave.compare(at, 4, "fmt ") == 0 && size >= 16) {
            pcm.format.wFormatTag = WORD(little(wave, body, 2));
            pcm.format.nChannels = WORD(little(wave, body + 2, 2));
            pcm.format.nSamplesPerSec = little(wave, body + 4, 4);
            pcm.format.nAvgBytesPerSec = little(wave, body + 8, 4);
            pcm.format.nBlockAlign = WORD(little(wave, body + 12, 2));
            pcm.format.wBitsPerSample = WORD(little(wave, body + 14, 2));
            formatRead = pcm.format.wFormatTag == WAVE_FORMAT_PCM;
        } else if (wave.compare(at, 4, "data") == 0 && formatRead) {
            pcm.samples = wave.data() + body;
            pcm.size = DWORD(size);
            return pcm;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace

// The worker starts here. worker_ is declared last in the class, so the mutex, the condition and
// job_ exist before it runs.
Speaker::Speaker(HWND window, std::unique_ptr<OpenJTalk> openJTalk)
    : window_(window)
    , openJTalk_(std::move(openJTalk))
    , worker_([this] { synthesise(); }) {
}

Speaker::~Speaker() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    // Waits for a synthesis under way to finish, since the worker still uses this object's
    // members.
    worker_.join();
    if (device_) {
        // The reset makes the output give the buffer back; a header still queued cannot be
        // unprepared.
        waveOutReset(device_);
        waveOutUnprepareHeader(device_, &header_, sizeof header_);
        waveOutClose(device_);
    }
}

void Speaker::say(const std::string& text) {
    if (isTimeReading(text)) {
        if (ready_ && isTimeReading(ready_->text))
            ready_.reset();
        // A synthesis under way is not interrupted: its turn is noted, and synthesised() drops the
        // result.
        if (synthesising_ && isTimeReading(synthesising_->text))
            discardedTurn_ = synthesising_->turn;
    }
    queue_.add(text);
    next();
}

// Plays the sound that is ready when nothing plays, and synthesises the next text meanwhile.
void Speaker::next() {
    if (!playing_ && ready_) {
        Sound sound = std::move(*ready_);
        ready_.reset();
        play(std::move(sound));
    }
    if (synthesising_ || ready_)
        return;
    if (const std::optional<std::string> text = queue_.take()) {
        synthesising_ = Sound{*text, {}, ++turns_};
        {
            std::lock_guard lock(mutex_);
            // A copy, as say() still looks at the text while the worker has it.
            job_ = synthesising_;
        }
        wake_.notify_one();
    }
}

void Speaker::synthesised(LPARAM result) {
    const std::unique_ptr<Sound> sound(reinterpret_cast<Sound*>(result));
    synthesising_.reset();
    // Turns start at 1, so nothing is dropped while discardedTurn_ is 0. Once turn 3 is marked, 3
    // > 3 fails and turn 4 passes.
    if (sound->turn > discardedTurn_ && !sound->wave.empty())
        ready_ = std::move(*sound);
    next();
}

void Speaker::play(Sound sound) {
    // Stored before it is parsed, because the sample pointer goes into playing_'s own wave, which
    // the output reads until played().
    playing_ = std::move(sound);
    const std::optional<Pcm> pcm = pcmOf(playing_->wave);
    if (!pcm || waveOutOpen(&device_, WAVE_MAPPER, &pcm->format, DWORD_PTR(window_), 0,
                            CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
        device_ = nullptr;
        playing_.reset();
        if (pcm && soundWorks_) {
            soundWorks_ = false;
            InvalidateRect(window_, nullptr, TRUE);
        }
        return;
    }
    header_ = WAVEHDR{};
    header_.lpData = const_cast<char*>(pcm->samples);
    header_.dwBufferLength = pcm->size;
    waveOutPrepareHeader(device_, &header_, sizeof header_);
    waveOutWrite(device_, &header_, sizeof header_);
}

void Speaker::played() {
    if (device_) {
        // The device is closed before next(), which may open it again and overwrite the handle.
        waveOutUnprepareHeader(device_, &header_, sizeof header_);
        waveOutClose(device_);
        device_ = nullptr;
    }
    playing_.reset();
    next();
}

// The synthesis thread: Open JTalk is its alone once the speaker is made.
void Speaker::synthesise() {
    for (;;) {
        Sound sound;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || job_; });
            if (ending_)
                return;
            sound = std::move(*job_);
            job_.reset();
        }
        // Runs without the lock, so that the destructor can set ending_ meanwhile.
        sound.wave = trimmedForPlaying(openJTalk_->synthesise(openJTalkText(sound.text)));
        auto* result = new Sound(std::move(sound));
        // Ownership of the sound travels with the message to synthesised(); if posting fails it
        // stays here.
        if (!PostMessageW(window_, synthesisDone, 0, LPARAM(result)))
            delete result;
    }
}

} // namespace quibrane
