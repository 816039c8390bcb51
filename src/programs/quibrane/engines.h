// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The voices quibrane speaks with, and the commands that make one of them say a text. Every
// engine writes a WAV file that quibrane then plays: Open JTalk from within quibrane, espeak-ng
// as a program of its own. The text itself never appears on a command line: it goes into a file
// of quibrane's own, so no text can act as an engine's option.
namespace quibrane {

enum class Engine { OpenJTalk, EspeakNg };

struct VoiceSettings {
    Engine engine = Engine::EspeakNg;
    std::string dictionary = "/var/lib/mecab/dic/open-jtalk/naist-jdic"; // Open JTalk's
    std::string voice = "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice";
};

// One text ready to be spoken: what the engine reads, and the command that synthesises it from
// the input file (none where quibrane synthesises it itself).
struct SpeechJob {
    std::string input;
    std::vector<std::string> synthesis;
};

struct JobFiles {
    std::string input, wave;
};

// What the engine is given for a text: the normalised text for Open JTalk, kana for espeak-ng.
std::string engineInput(Engine engine, const std::string& text);

SpeechJob speechJob(const VoiceSettings& settings, const std::string& text, const JobFiles& files);

// Whether the engine's program, or Open JTalk's dictionary and voice, are installed.
bool installed(const VoiceSettings& settings);

// Open JTalk where it is installed, espeak-ng otherwise.
Engine bestInstalledEngine(VoiceSettings settings);

// "Open JTalk (nitech_jp_atr503_m001)", "espeak-ng (ja)": for the window and the log.
std::string voiceName(const VoiceSettings& settings);

bool parseEngineName(const std::string& name, Engine& engine);

// Where a program of this name is on PATH; empty when it is not.
std::string findOnPath(const std::string& program);

} // namespace quibrane
