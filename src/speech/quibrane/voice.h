#pragma once

#include "engines.h"
#include "speechqueue.h"

#include <sys/types.h>

#include <string>

// Speaks the queued texts one after the other with the chosen engine and player, each command
// a child process in a process group of its own with standard input from /dev/null, so that
// neither a text nor a terminal can reach it. The first failure (no sound device, say) is told
// once on standard error with what the command said; later ones are not.
namespace quibrane {

class Voice {
public:
    // `workDirectory` holds the input and sound files; it must be private to this process.
    Voice(VoiceSettings settings, Player player, std::string workDirectory);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void say(const std::string& text);

    // Starts the next command when the last has finished; call when a child may have ended.
    void poll();

    bool busy() const { return child_ != 0 || !queue_.empty(); }

    // Stops the speech now and forgets what is queued.
    void stop();

private:
    void startNextText();
    void startCommand();
    void commandEnded(int status);

    VoiceSettings settings_;
    Player player_;
    JobFiles files_;
    std::string errorsPath_;
    SpeechQueue queue_;
    SpeechJob job_;
    std::size_t nextCommand_ = 0;
    pid_t child_ = 0;
    bool failureTold_ = false;
};

} // namespace quibrane
