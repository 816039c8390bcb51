// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engines.h"

#include "readings.h"
#include "texts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace quibrane {

namespace {

bool isFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Without a slash, npos + 1 wraps to 0 and the whole path is kept; only the last suffix goes, so
// /v/a.b.htsvoice gives a.b.
std::string baseName(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

} // namespace

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With <=, an empty last entry is still tried: for "/bin:" start reaches 5, the size, and the
    // current directory is searched; then start is 6 and the loop ends.
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::string directory = directories.substr(start, end - start);
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        // A directory can pass X_OK too, hence the test for a regular file.
        if (isFile(candidate) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

std::string engineInput(Engine engine, const std::string& text) {
    return engine == Engine::OpenJTalk ? openJTalkText(text) : readingOf(text);
}

SpeechJob speechJob(const VoiceSettings& settings, const std::string& text, const JobFiles& files) {
    SpeechJob job{engineInput(settings.engine, text), {}};
    if (settings.engine == Engine::EspeakNg)
        job.synthesis = {"espeak-ng", "-v", "ja", "-w", files.wave, "-f", files.input};
    return job;
}

bool installed(const VoiceSettings& settings) {
    if (settings.engine == Engine::EspeakNg)
        return !findOnPath("espeak-ng").empty();
    // Only presence is checked; loading these files can still fail.
    return isFile(settings.dictionary + "/sys.dic") && isFile(settings.voice);
}

// Works on a copy, so the caller's engine stays; espeak-ng is returned even if it is missing too.
Engine bestInstalledEngine(VoiceSettings settings) {
    settings.engine = Engine::OpenJTalk;
    return installed(settings) ? Engine::OpenJTalk : Engine::EspeakNg;
}

std::string voiceName(const VoiceSettings& settings) {
    if (settings.engine == Engine::OpenJTalk)
        return "Open JTalk (" + baseName(settings.voice) + ")";
    return "espeak-ng (ja)";
}

// An unknown name leaves engine untouched.
bool parseEngineName(const std::string& name, Engine& engine) {
    if (name == "open-jtalk")
        engine = Engine::OpenJTalk;
    else if (name == "espeak-ng")
        engine = Engine::EspeakNg;
    else
        return false;
    return true;
}

} // namespace quibrane
