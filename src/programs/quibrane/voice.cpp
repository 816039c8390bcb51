// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "voice.h"

#include "texts.h"
#include "wavetrim.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

extern char** environ;

namespace quibrane {

namespace {

using namespace std::chrono_literals;

// The sounds kept: the quiz's few sentences and some readings of the time, 8 MB at most.
constexpr std::size_t soundsKept = 16;
constexpr std::size_t longestSoundKept = 512 * 1024; // about five seconds of speech
// What a synthesis, or the sound output, may take beyond the sound's length; a synthesis is given
// besides this much for each character, far more than any engine needs.
constexpr auto commandMargin = 5s;
constexpr auto synthesisPerCharacter = 20ms;
// How long a command told to end has before it is killed.
constexpr auto endingGrace = 200ms;

// How the synthesis child ends: its sound written, written but cut, or not written.
enum ChildExit { soundWritten = 0, soundCut = 2, folderFull = 3, cannotWrite = 4 };

std::string firstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Creates the file anew, whatever stood at its name before, a link planted there included.
int createFile(const std::string& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        return -1;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool writeFile(const std::string& path, const std::string& contents) {
    const int fd = createFile(path);
    if (fd < 0)
        return false;
    bool written = true;
    for (std::size_t done = 0; written && done < contents.size();) {
        const ssize_t count = write(fd, contents.data() + done, contents.size() - done);
        written = count > 0;
        done += written ? std::size_t(count) : 0;
    }
    return close(fd) == 0 && written;
}

std::string readFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string contents;
    char buffer[65536];
    ssize_t count = 0;
    while ((count = read(fd, buffer, sizeof buffer)) > 0)
        contents.append(buffer, std::size_t(count));
    close(fd);
    return contents;
}

bool isFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

std::size_t characters(const std::string& utf8) {
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

Voice::Voice(VoiceSettings settings, std::string workDirectory,
             std::unique_ptr<OpenJTalk> openJTalk)
    : settings_(std::move(settings))
    , workDirectory_(std::move(workDirectory))
    , openJTalk_(std::move(openJTalk)) {
    struct stat folder;
    if (lstat(workDirectory_.c_str(), &folder) == 0) {
        folderDevice_ = folder.st_dev;
        folderInode_ = folder.st_ino;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const std::string name = workDirectory_ + "/" + std::to_string(i);
        slots_[i].files = {name + "-text.txt", name + "-speech.wav"};
        slots_[i].errorsPath = name + "-errors.txt";
    }
}

Voice::~Voice() {
    stop();
    for (const Slot& slot : slots_)
        for (const std::string& path : {slot.files.input, slot.files.wave, slot.errorsPath})
            unlink(path.c_str());
}

void Voice::say(const std::string& text) {
    // A newer reading of the time replaces one that has not begun to play.
    if (isTimeReading(text))
        for (Slot& slot : slots_)
            if ((slot.stage == Stage::Synthesising || slot.stage == Stage::Ready) &&
                isTimeReading(slot.text))
                end(slot);
    if (queue_.add(text) && once(Told::Dropped)) {
        std::fprintf(stderr,
                     "quibrane: more than %zu texts are waiting; the oldest are dropped. Further "
                     "drops are not reported.\n",
                     SpeechQueue::capacity);
    }
    poll();
}

bool Voice::busy() const {
    for (const Slot& slot : slots_)
        if (slot.stage != Stage::Free)
            return true;
    return !queue_.empty() || !ending_.empty();
}

void Voice::poll() {
    output_.clearWake();
    if (output_.ended())
        soundEnded();
    tellSoundStatus();
    for (Slot& slot : slots_) {
        int status = 0;
        if (slot.child != 0 && waitpid(slot.child, &status, WNOHANG) == slot.child) {
            slot.child = 0;
            synthesisEnded(slot, status);
        }
    }
    endOverdue();
    collectEnded();
    const auto any = [this](Stage stage) {
        return std::any_of(slots_.begin(), slots_.end(),
                           [stage](const Slot& slot) { return slot.stage == stage; });
    };
    // The next text is synthesised while this one plays; a sound kept is ready at once.
    for (;;) {
        if (!any(Stage::Playing) && playNext())
            continue;
        if (any(Stage::Synthesising) || queue_.empty())
            return;
        const auto free = std::find_if(slots_.begin(), slots_.end(),
                                       [](const Slot& slot) { return slot.stage == Stage::Free; });
        if (free == slots_.end())
            return;
        startSynthesis(*free, *queue_.take());
    }
}

// Plays the sound whose synthesis began first, if one is ready.
bool Voice::playNext() {
    Slot* next = nullptr;
    for (Slot& slot : slots_)
        if (slot.stage == Stage::Ready && (!next || slot.turn < next->turn))
            next = &slot;
    if (!next)
        return false;
    startPlaying(*next);
    return next->stage == Stage::Playing;
}

const std::string* Voice::cachedSound(const std::string& input) {
    const auto kept = std::find_if(sounds_.begin(), sounds_.end(),
                                   [&input](const auto& sound) { return sound.first == input; });
    if (kept == sounds_.end())
        return nullptr;
    sounds_.splice(sounds_.begin(), sounds_, kept);
    return &sounds_.front().second;
}

void Voice::keepSound(const std::string& input, const std::string& sound) {
    if (sound.size() > longestSoundKept || cachedSound(input))
        return;
    sounds_.emplace_front(input, sound);
    if (sounds_.size() > soundsKept)
        sounds_.pop_back();
}

void Voice::stop() {
    queue_.clear();
    for (Slot& slot : slots_)
        end(slot);
    output_.stop();
    while (!ending_.empty()) {
        collectEnded();
        if (!ending_.empty())
            usleep(10000);
    }
}

void Voice::end(Slot& slot) {
    if (slot.child != 0)
        dismiss(slot.child);
    if (slot.stage == Stage::Playing)
        output_.stop();
    slot.child = 0;
    slot.stage = Stage::Free;
}

// Tells the command's whole group to end, a stopped one too, and collects it later.
void Voice::dismiss(pid_t child) {
    kill(-child, SIGTERM);
    kill(-child, SIGCONT);
    ending_.push_back({child, Clock::now() + endingGrace});
}

// A synthesis still at work past its deadline is ended, and its text given up; so is a sound
// that the output has not played by then.
void Voice::endOverdue() {
    const Clock::time_point now = Clock::now();
    for (Slot& slot : slots_) {
        if (slot.stage == Stage::Playing && now >= slot.deadline) {
            const long long seconds =
                std::chrono::duration_cast<std::chrono::seconds>(slot.soundLength + commandMargin)
                    .count();
            output_.giveUp("a sound was not played within " + std::to_string(seconds) + " s");
            slot.stage = Stage::Free;
            if (once(Told::SoundTooSlow))
                std::fprintf(stderr,
                             "quibrane: the sound output did not play a sound within %lld s; "
                             "texts are not heard until it answers. Further such stalls are not "
                             "reported.\n",
                             seconds);
            continue;
        }
        if (slot.child == 0 || now < slot.deadline)
            continue;
        if (once(Told::TooSlow)) {
            const std::string program =
                slot.job.synthesis.empty() ? "Open JTalk" : slot.job.synthesis.front();
            std::fprintf(stderr,
                         "quibrane: %s took too long and was ended; a text was not spoken. "
                         "Further such ends are not reported.\n",
                         program.c_str());
        }
        end(slot);
    }
}

// Collects the commands told to end; kills those whose grace is over.
void Voice::collectEnded() {
    const Clock::time_point now = Clock::now();
    ending_.erase(std::remove_if(ending_.begin(), ending_.end(),
                                 [now](const Ending& ending) {
                                     if (waitpid(ending.child, nullptr, WNOHANG) != 0)
                                         return true; // ended, or never ours to collect
                                     if (now >= ending.killAt)
                                         kill(-ending.child, SIGKILL);
                                     return false;
                                 }),
                  ending_.end());
}

bool Voice::folderIntact() const {
    struct stat folder;
    return lstat(workDirectory_.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
           folder.st_dev == folderDevice_ && folder.st_ino == folderInode_;
}

void Voice::startSynthesis(Slot& slot, std::string text) {
    if (!folderIntact()) {
        tellWriteFailure(false, "something else stands in its place");
        return;
    }
    slot.text = std::move(text);
    slot.job = speechJob(settings_, slot.text, slot.files);
    slot.turn = ++turns_;
    if (const std::string* sound = cachedSound(slot.job.input)) {
        output_.prepare();
        slot.sound = *sound;
        slot.soundLength = soundLength(*sound).value_or(0ms);
        slot.stage = Stage::Ready;
        return;
    }
    // The engine writes its sound into a file of ours, made anew.
    const bool here = slot.job.synthesis.empty();
    if ((!here && !writeFile(slot.files.input, slot.job.input + '\n')) ||
        !writeFile(slot.files.wave, {})) {
        tellWriteFailure(errno);
        return;
    }
    slot.child = here ? synthesiseInChild(slot) : run(slot.job.synthesis, slot.errorsPath);
    // Opened while the sound is made; once the child is started, so as not to slow its start.
    output_.prepare();
    slot.deadline = Clock::now() + commandMargin +
                    synthesisPerCharacter * std::int64_t(characters(slot.job.input));
    slot.stage = slot.child ? Stage::Synthesising : Stage::Free;
}

// A sound waits while the output finishes stopping the one before; while the output holds a
// sound it has stalled on, the sound is not played.
void Voice::startPlaying(Slot& slot) {
    if (output_.busy()) {
        if (output_.status().state == SoundState::Stalled)
            slot.stage = Stage::Free;
        return;
    }
    output_.play(std::move(slot.sound));
    slot.deadline = Clock::now() + slot.soundLength + commandMargin;
    slot.stage = Stage::Playing;
}

void Voice::soundEnded() {
    for (Slot& slot : slots_)
        if (slot.stage == Stage::Playing)
            slot.stage = Stage::Free;
}

// The first time no sound can be played, found by a sound or by the output's own check, is told.
void Voice::tellSoundStatus() {
    const SoundStatus status = output_.status();
    if (status.state != SoundState::Works && status.state != SoundState::Stalled &&
        once(Told::NoSound))
        std::fprintf(stderr,
                     "quibrane: no sound can be played: %s; texts are not heard while it lasts, "
                     "and the speech window says so. Further such failures are not reported.\n",
                     status.detail.c_str());
}

// The child has Open JTalk loaded already, as this process has; it only synthesises.
pid_t Voice::synthesiseInChild(const Slot& slot) {
    const int errors = createFile(slot.errorsPath);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        for (const int signal : {SIGTERM, SIGINT, SIGCHLD})
            std::signal(signal, SIG_DFL);
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(errors >= 0 ? errors : nothing, STDERR_FILENO);
        // Nothing of the parent's: not the sound output it may have open meanwhile.
        closefrom(STDERR_FILENO + 1);
        bool cut = false;
        const std::string sound = openJTalk_ ? openJTalk_->synthesise(slot.job.input, &cut) : "";
        if (!writeFile(slot.files.wave, sound)) {
            const int error = errno;
            std::fprintf(stderr, "%s\n", std::strerror(error));
            _exit(isFull(error) ? folderFull : cannotWrite);
        }
        _exit(cut ? soundCut : soundWritten);
    }
    if (errors >= 0)
        close(errors);
    if (child < 0) {
        if (once(Told::NoEngine))
            std::fprintf(stderr, "quibrane: cannot start Open JTalk: %s\n", std::strerror(errno));
        return 0;
    }
    // Here too, so that the group exists before it can be told to end.
    setpgid(child, child);
    return child;
}

pid_t Voice::run(std::vector<std::string>& command, const std::string& errorsPath) {
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    const int errors = createFile(errorsPath);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errors >= 0)
        posix_spawn_file_actions_adddup2(&files, errors, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, arguments[0], &files, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (errors >= 0)
        close(errors);
    if (error == 0)
        return child;
    if (once(Told::NoEngine))
        std::fprintf(stderr,
                     "quibrane: cannot start %s: %s; texts are not spoken. Further failures to "
                     "start it are not reported.\n",
                     arguments[0], std::strerror(error));
    return 0;
}

void Voice::synthesisEnded(Slot& slot, int status) {
    slot.stage = Stage::Free;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const bool inHere = slot.job.synthesis.empty();
    if (inHere && (code == folderFull || code == cannotWrite)) {
        tellWriteFailure(code == folderFull, firstLine(slot.errorsPath));
        return;
    }
    if (code == soundWritten || (inHere && code == soundCut)) {
        soundMade(slot, code == soundCut);
        return;
    }
    if (!once(Told::EngineFailed))
        return;
    const std::string program = inHere ? "Open JTalk" : slot.job.synthesis.front();
    const std::string said = firstLine(slot.errorsPath);
    std::fprintf(stderr,
                 "quibrane: %s failed%s%s; a text was not spoken. Further such failures are not "
                 "reported.\n",
                 program.c_str(), said.empty() ? "" : ": ", said.c_str());
}

// The sound is trimmed, held to the longest speech and kept; an empty one is not played.
void Voice::soundMade(Slot& slot, bool cut) {
    const std::string sound = readFile(slot.files.wave);
    const std::string limited = cutToLength(sound, longestSpeech);
    if ((cut || limited.size() != sound.size()) && once(Told::Cut))
        std::fprintf(stderr,
                     "quibrane: a text would take more than %lld s to say; it was cut there. "
                     "Further cuts are not reported.\n",
                     static_cast<long long>(longestSpeech.count()));
    const std::string trimmed = trimmedForPlaying(limited);
    const std::optional<std::chrono::milliseconds> length = soundLength(trimmed);
    if (trimmed.empty() || length == 0ms || !pcmSamples(trimmed))
        return;
    keepSound(slot.job.input, trimmed);
    slot.sound = trimmed;
    slot.soundLength = length.value_or(0ms);
    slot.stage = Stage::Ready;
}

bool Voice::once(Told kind) {
    bool& told = told_[std::size_t(kind)];
    const bool first = !told;
    told = true;
    return first;
}

void Voice::tellWriteFailure(int error) {
    tellWriteFailure(isFull(error), std::strerror(error));
}

// A full folder and one that cannot be written are told apart, each once.
void Voice::tellWriteFailure(bool full, const std::string& reason) {
    if (full) {
        if (once(Told::FolderFull))
            std::fprintf(stderr,
                         "quibrane: the folder of the speech files, %s, is full; texts are not "
                         "spoken while it lasts. Further such failures are not reported.\n",
                         workDirectory_.c_str());
        return;
    }
    if (once(Told::FolderUnwritable))
        std::fprintf(stderr,
                     "quibrane: cannot write the speech files in %s: %s; texts are not spoken "
                     "while it lasts. Further such failures are not reported.\n",
                     workDirectory_.c_str(), reason.c_str());
}

} // namespace quibrane
