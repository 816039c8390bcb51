#pragma once

#include "engines.h"
#include "openjtalk.h"
#include "speechqueue.h"

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Speaks the queued texts one after the other with the chosen engine and player. While one text
// plays the next is synthesised, so that one follows another at once, each sound is cut to a
// little silence before and after, and the sounds of the last few texts are kept for when the
// same text comes again. Every command, and Open JTalk's synthesis too, is a child process in a
// process group of its own with standard input from /dev/null, so that neither a text nor a
// terminal can reach it, and a text that upsets an engine cannot end quibrane. Its files are
// created anew for every use, in a folder private to this process, never through a link planted
// there. The first failure of each kind (no sound device, say, or a full folder) is told once on
// standard error; later ones are not.
namespace quibrane {

class Voice {
public:
    // `workDirectory` holds the input and sound files; it must be private to this process.
    // `openJTalk`, loaded, speaks where the engine is Open JTalk.
    Voice(VoiceSettings settings, Player player, std::string workDirectory,
          std::unique_ptr<OpenJTalk> openJTalk);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void say(const std::string& text);

    // Goes on with the next step of each text; call when a child may have ended.
    void poll();

    bool busy() const;

    // Stops the speech now and forgets what is queued.
    void stop();

private:
    enum class Stage { Free, Synthesising, Ready, Playing };
    // One text on its way: its files, and the command working on it.
    struct Slot {
        JobFiles files;
        std::string errorsPath;
        std::string text;
        SpeechJob job;
        Stage stage = Stage::Free;
        pid_t child = 0;
        std::uint64_t turn = 0; // texts play in the order their synthesis began
    };

    void startSynthesis(Slot& slot, std::string text);
    bool playNext();
    const std::string* cachedSound(const std::string& input);
    void keepSound(const std::string& input, const std::string& sound);
    void startPlaying(Slot& slot);
    pid_t run(std::vector<std::string>& command, const std::string& errorsPath);
    pid_t synthesiseInChild(const Slot& slot);
    void commandEnded(Slot& slot, int status);
    void end(Slot& slot);
    void tellFailure(const std::string& program, const std::string& errorsPath);
    void tellWriteFailure();

    VoiceSettings settings_;
    Player player_;
    std::string workDirectory_;
    std::unique_ptr<OpenJTalk> openJTalk_;
    std::array<Slot, 2> slots_;
    SpeechQueue queue_;
    std::uint64_t turns_ = 0;
    // The sounds of the texts spoken last, newest first: the quiz says its sentences again and
    // again, and a sound kept plays at once.
    std::list<std::pair<std::string, std::string>> sounds_;
    bool failureTold_ = false;
    bool writeFailureTold_ = false;
    bool dropTold_ = false;
};

} // namespace quibrane
