// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engines.h"
#include "openjtalk.h"
#include "soundoutput.h"
#include "speechqueue.h"

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Speaks the queued texts one after the other with the chosen engine, through the sound output.
// While one text plays the next is synthesised, so that one follows another at once, each sound
// is cut to a little silence before and after, and the sounds of the last few texts are kept for
// when the same text comes again. Every engine command, and Open JTalk's synthesis too, is a
// child process in a process group of its own with standard input from /dev/null, so that
// neither a text nor a terminal can reach it, and a text that upsets an engine cannot end
// quibrane. Its files are created anew for every use, in a folder private to this process, never
// through a link planted there. A synthesis that takes longer than it could need, or is stopped,
// is ended (told to, then killed, never waited for) and the next text goes on; a sound that the
// output has not played in its length and a few seconds is given up, and while the output holds
// it no sound is played. An empty sound is not played, and no sound is longer than
// `longestSpeech`. The first failure of each kind (no sound output, a full folder, say) is told
// once on standard error; later ones are not.
namespace quibrane {

class Voice {
public:
    // `workDirectory` holds the input and sound files; it must be private to this process.
    // `openJTalk`, loaded, speaks where the engine is Open JTalk.
    Voice(VoiceSettings settings, std::string workDirectory, std::unique_ptr<OpenJTalk> openJTalk);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void say(const std::string& text);

    // Goes on with the next step of each text; call when a child may have ended or
    // wakeDescriptor() is readable.
    void poll();
    int wakeDescriptor() const { return output_.wakeDescriptor(); }

    // Whether sound can be played, as the sound output last found.
    SoundStatus soundStatus() const { return output_.status(); }

    bool busy() const;

    // Stops the speech now and forgets what is queued; its commands are gone on return.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    enum class Stage { Free, Synthesising, Ready, Playing };
    // What is told once, the first time it happens.
    enum class Told {
        Dropped,
        Cut,
        FolderFull,
        FolderUnwritable,
        NoEngine,
        EngineFailed,
        NoSound,
        TooSlow,
        SoundTooSlow,
        Count
    };
    // One text on its way: its files, the command synthesising it, and its sound.
    struct Slot {
        JobFiles files;
        std::string errorsPath;
        std::string text;
        SpeechJob job;
        Stage stage = Stage::Free;
        pid_t child = 0;
        Clock::time_point deadline; // of its synthesis, or of its playing
        std::string sound;
        std::chrono::milliseconds soundLength{0};
        std::uint64_t turn = 0; // texts play in the order their synthesis began
    };
    // A command told to end, killed once its grace is over unless it has ended by then.
    struct Ending {
        pid_t child;
        Clock::time_point killAt;
    };

    bool folderIntact() const;
    void startSynthesis(Slot& slot, std::string text);
    bool playNext();
    const std::string* cachedSound(const std::string& input);
    void keepSound(const std::string& input, const std::string& sound);
    void startPlaying(Slot& slot);
    void soundEnded();
    void tellSoundStatus();
    pid_t run(std::vector<std::string>& command, const std::string& errorsPath);
    pid_t synthesiseInChild(const Slot& slot);
    void synthesisEnded(Slot& slot, int status);
    void soundMade(Slot& slot, bool cut);
    void endOverdue();
    void collectEnded();
    void end(Slot& slot);
    void dismiss(pid_t child);
    bool once(Told kind);
    void tellWriteFailure(int error);
    void tellWriteFailure(bool full, const std::string& reason);

    VoiceSettings settings_;
    std::string workDirectory_;
    std::unique_ptr<OpenJTalk> openJTalk_;
    std::array<Slot, 2> slots_;
    SpeechQueue queue_;
    std::uint64_t turns_ = 0;
    // The sounds of the texts spoken last, newest first: the quiz says its sentences again and
    // again, and a sound kept plays at once.
    std::list<std::pair<std::string, std::string>> sounds_;
    // The folder as it was made: one put in its place (a link, say) is never written through.
    dev_t folderDevice_ = 0;
    ino_t folderInode_ = 0;
    std::vector<Ending> ending_;
    std::array<bool, std::size_t(Told::Count)> told_{};
    SoundOutput output_;
};

} // namespace quibrane
