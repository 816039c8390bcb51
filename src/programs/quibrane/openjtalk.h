// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>
#include <string>

// Open JTalk held in this process: its dictionary and voice are loaded once, not for every text
// as its command would, and the long silence it puts before and after every sentence is never
// synthesised, only a little of it. What it says and how fast stay Open JTalk's own.
namespace quibrane {

// No text is said for longer than this: a pupil waits for no speech beyond it.
constexpr std::chrono::seconds longestSpeech{60};

class OpenJTalk {
public:
    OpenJTalk();
    ~OpenJTalk();
    OpenJTalk(const OpenJTalk&) = delete;
    OpenJTalk& operator=(const OpenJTalk&) = delete;

    // False when the dictionary or the voice cannot be read, or the voice is not Japanese.
    bool load(const std::string& dictionary, const std::string& voice);

    // The text read aloud as a 16-bit mono PCM WAV file's bytes; empty when there is nothing to
    // say. The text is UTF-8, as Open JTalk's own normalisation leaves it; bytes that are no
    // part of a whole character are left out. Speech beyond `longestSpeech` is not made, and
    // `cut`, where given, says whether some was left out.
    std::string synthesise(const std::string& text, bool* cut = nullptr);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace quibrane
