// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "openjtalk.h"
#include "speechqueue.h"

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Speaks the queued texts one after the other with Open JTalk, held in this process, through
// Windows' sound output, which mixes with other sounds and follows the system volume. While one
// text plays the next is synthesised (on a thread of its own), and each sound is cut to a little
// silence before and after. A newer reading of the time replaces one that has not begun to play.
namespace quibrane {

class Speaker {
public:
    // The window receives the synthesis's and the sound output's messages, which it hands to
    // synthesised() and played().
    Speaker(HWND window, std::unique_ptr<OpenJTalk> openJTalk);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    static constexpr UINT synthesisDone = WM_APP + 1;

    void say(const std::string& text);
    // For the window's synthesisDone message, whose lParam it takes.
    void synthesised(LPARAM sound);
    // For the window's MM_WOM_DONE message.
    void played();
    // False once the sound output could not be opened.
    bool soundWorks() const { return soundWorks_; }

private:
    struct Sound {
        std::string text;
        std::string wave;
        std::uint64_t turn = 0;
    };

    void next();
    void play(Sound sound);
    void synthesise();

    HWND window_;
    std::unique_ptr<OpenJTalk> openJTalk_;
    SpeechQueue queue_;
    std::uint64_t turns_ = 0;
    // The text being synthesised, if any, and the turn of the newest one to be discarded.
    std::optional<Sound> synthesising_;
    std::uint64_t discardedTurn_ = 0;
    std::optional<Sound> ready_;
    std::optional<Sound> playing_;
    HWAVEOUT device_ = nullptr;
    WAVEHDR header_{};
    bool soundWorks_ = true;

    // The synthesis thread's side: one text at a time.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Sound> job_;
    bool ending_ = false;
    std::thread worker_;
};

} // namespace quibrane
