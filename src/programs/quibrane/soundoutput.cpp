// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soundoutput.h"

#include "wavetrim.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace quibrane {

namespace {

using namespace std::chrono_literals;

// How often an output that plays nothing is tried again.
constexpr auto retryEvery = 2s;
// The samples are handed over this much at a time, so that a stop takes effect between them.
constexpr unsigned chunkMilliseconds = 50;
// How long the end waits for the thread before leaving it.
constexpr auto endingWait = 300ms;
// How long an output opened ahead waits for its sound.
constexpr auto holdOpen = 2s;

// The format the output is tried with when no sound has played yet: Open JTalk's.
constexpr SoundFormat probeFormat{48000, 1};

} // namespace

struct SoundOutput::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> job;
    bool playing = false; // a sound is with the thread
    bool ended = false;   // since ended() last looked
    bool stopAsked = false;
    bool prepareAsked = false;
    bool ending = false;
    bool finished = false; // the thread has returned
    bool stalled = false;  // the sound playing was given up
    SoundStatus status;
    int pipe[2] = {-1, -1};
    // The thread's own: the output opened ahead, and the format of the last sound.
    std::unique_ptr<SoundDevice> open;
    SoundFormat openFormat = probeFormat;

    ~Shared() {
        for (const int end : pipe)
            if (end >= 0)
                close(end);
    }

    void tell() {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], &byte, 1);
    }

    bool stopping() {
        const std::lock_guard lock(mutex);
        return stopAsked || ending;
    }

    // Plays the sound; the status it leaves, none when it was stopped.
    std::optional<SoundStatus> play(const std::string& wave) {
        const std::optional<PcmSamples> pcm = pcmSamples(wave);
        if (!pcm)
            return std::nullopt;
        const SoundFormat format{pcm->rate, pcm->channels};
        SoundStatus result;
        // One opened ahead may have gone since (a server that ended): then it is opened anew.
        bool kept = open && openFormat == format;
        std::unique_ptr<SoundDevice> device = kept ? std::move(open) : nullptr;
        open.reset();
        if (!device)
            device = openSoundOutput(format, result);
        if (!device)
            return result;
        const std::size_t chunk =
            std::size_t(pcm->rate) * chunkMilliseconds / 1000 * pcm->channels * 2;
        for (std::size_t done = 0; done < pcm->bytes;) {
            if (stopping()) {
                device->discard();
                return std::nullopt;
            }
            const std::size_t size = std::min(chunk, pcm->bytes - done);
            if (!device->write(pcm->data + done, size, result.detail)) {
                if (kept && done == 0) {
                    kept = false;
                    device = openSoundOutput(format, result);
                    if (device)
                        continue;
                    return result;
                }
                result.state = SoundState::DeviceFailed;
                return result;
            }
            done += size;
        }
        if (!device->finish(result.detail))
            result.state = SoundState::DeviceFailed;
        openFormat = format;
        return result;
    }

    SoundStatus openAhead() {
        SoundStatus result;
        if (!open)
            open = openSoundOutput(openFormat, result);
        return result;
    }

    SoundStatus probe() {
        SoundStatus result;
        openSoundOutput(probeFormat, result);
        return result;
    }

    // Closes the output opened ahead, outside the lock: it may take a while.
    void closeKept(std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        open.reset();
        lock.lock();
    }

    void run() {
        std::unique_lock lock(mutex);
        bool check = true; // at the start, and after a sound that was given up
        const auto called = [this] { return job || ending || prepareAsked; };
        for (;;) {
            if (!check && !called()) {
                if (open) {
                    if (!wake.wait_for(lock, holdOpen, called)) {
                        closeKept(lock);
                        continue;
                    }
                } else if (status.state == SoundState::Works) {
                    wake.wait(lock, called);
                } else {
                    check = !wake.wait_for(lock, retryEvery, called);
                }
            }
            if (ending)
                break;
            std::optional<SoundStatus> found;
            if (job) {
                const std::string wave = std::move(*job);
                job.reset();
                lock.unlock();
                found = play(wave);
                lock.lock();
                playing = false;
                ended = true;
                check = stalled && !found;
                stalled = false;
            } else if (prepareAsked) {
                prepareAsked = false;
                lock.unlock();
                found = openAhead();
                lock.lock();
                check = false;
            } else {
                lock.unlock();
                found = probe();
                lock.lock();
                check = false;
            }
            if (found)
                status = *found;
            tell();
        }
        closeKept(lock);
        finished = true;
        wake.notify_all();
    }
};

SoundOutput::SoundOutput()
    : shared_(std::make_shared<Shared>()) {
    if (pipe2(shared_->pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        shared_->pipe[0] = shared_->pipe[1] = -1;
    // The libraries' threads, started from this one, take its signal mask: every signal goes to
    // the main thread, and a write to a pipe whose reader is gone fails instead of ending the
    // program.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    worker_ = std::thread([shared = shared_] { shared->run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

SoundOutput::~SoundOutput() {
    std::unique_lock lock(shared_->mutex);
    shared_->ending = true;
    shared_->wake.notify_all();
    const bool finished =
        shared_->wake.wait_for(lock, endingWait, [this] { return shared_->finished; });
    lock.unlock();
    if (finished)
        worker_.join();
    else
        worker_.detach(); // stuck in a library call; its state is its own
}

int SoundOutput::wakeDescriptor() const {
    return shared_->pipe[0];
}

void SoundOutput::clearWake() {
    char bytes[64];
    while (shared_->pipe[0] >= 0 && read(shared_->pipe[0], bytes, sizeof bytes) > 0)
        continue;
}

bool SoundOutput::busy() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->playing;
}

void SoundOutput::prepare() {
    const std::lock_guard lock(shared_->mutex);
    shared_->prepareAsked = true;
    shared_->wake.notify_all();
}

void SoundOutput::play(std::string wave) {
    const std::lock_guard lock(shared_->mutex);
    shared_->job = std::move(wave);
    shared_->playing = true;
    shared_->stopAsked = false;
    shared_->prepareAsked = false; // it was for this sound, which opens the output if need be
    shared_->wake.notify_all();
}

void SoundOutput::stop() {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->job) { // not begun: nothing to wait for
        shared_->job.reset();
        shared_->playing = false;
    } else {
        shared_->stopAsked = shared_->playing;
    }
}

void SoundOutput::giveUp(std::string detail) {
    const std::lock_guard lock(shared_->mutex);
    shared_->stopAsked = true;
    shared_->stalled = true;
    shared_->status = {SoundState::Stalled, std::move(detail)};
}

bool SoundOutput::ended() {
    const std::lock_guard lock(shared_->mutex);
    const bool ended = shared_->ended;
    shared_->ended = false;
    return ended;
}

SoundStatus SoundOutput::status() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->status;
}

} // namespace quibrane
