/*
 * Runs the commands that speak each queued text as child processes, one at a time and without
 * blocking. say() queues a text and calls poll(), which reaps an ended child, starts the job's
 * next command or takes the next text; nothing moves on between calls. child_ is 0 while no child
 * runs, and nextCommand_ is the index of the command to start next. Only stop() waits for a child.
 */
#include "voice.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace quibrane {

namespace {

std::string firstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

} // namespace

Voice::Voice(VoiceSettings settings, Player player, std::string workDirectory)
    : settings_(std::move(settings))
    , player_(player)
    , files_{workDirectory + "/text.txt", workDirectory + "/speech.wav"}
    , errorsPath_(workDirectory + "/errors.txt") {
}

Voice::~Voice() {
    // The child may still be using the files, so it has to be gone before they are removed.
    stop();
    std::remove(files_.input.c_str());
    std::remove(files_.wave.c_str());
    std::remove(errorsPath_.c_str());
}

void Voice::say(const std::string& text) {
    queue_.add(text);
    poll();
}

void Voice::poll() {
    int status = 0;
    if (child_ != 0 && waitpid(child_, &status, WNOHANG) == child_) {
        child_ = 0;
        commandEnded(status);
    }
    if (child_ == 0 && nextCommand_ < job_.commands.size())
        startCommand();
    // A loop, because a text whose file cannot be written or whose command cannot start leaves
    // child_ at 0, and the next text then gets its turn in the same call.
    while (child_ == 0 && nextCommand_ >= job_.commands.size() && !queue_.empty())
        startNextText();
}

void Voice::stop() {
    queue_.clear();
    job_.commands.clear();
    nextCommand_ = 0;
    if (child_ == 0)
        return;
    // The negative number signals the whole process group, whose id is the child's own pid (see
    // startCommand()), so processes the child started in it are signalled as well.
    kill(-child_, SIGTERM);
    waitpid(child_, nullptr, 0);
    child_ = 0;
}

void Voice::startNextText() {
    const std::optional<std::string> text = queue_.take();
    job_ = speechJob(settings_, player_, *text, files_);
    nextCommand_ = 0;
    std::ofstream input(files_.input, std::ios::trunc);
    input << job_.input << '\n';
    // The stream is still open when startCommand() runs, so the text must have left its buffer by
    // then.
    if (!input.flush()) {
        std::fprintf(stderr, "quibrane: cannot write %s\n", files_.input.c_str());
        job_.commands.clear();
        return;
    }
    startCommand();
}

void Voice::startCommand() {
    std::vector<std::string>& command = job_.commands[nextCommand_++];
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Truncated for each command, so that the line commandEnded() reads comes from the command
    // that failed.
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorsPath_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, arguments[0], &files, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error == 0) {
        child_ = child;
        return;
    }
    job_.commands.clear();
    if (!failureTold_) {
        failureTold_ = true;
        std::fprintf(stderr, "quibrane: cannot start %s: %s\n", arguments[0], std::strerror(error));
    }
}

void Voice::commandEnded(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    // nextCommand_ is already one past the command that ended. The name is copied because clearing
    // the commands destroys the original.
    const std::string program = job_.commands[nextCommand_ - 1].front();
    job_.commands.clear(); // nothing to play when the synthesis failed
    nextCommand_ = 0;
    if (failureTold_)
        return;
    failureTold_ = true;
    const std::string said = firstLine(errorsPath_);
    std::fprintf(stderr,
                 "quibrane: %s failed%s%s; speech may not be heard (is there a sound "
                 "device?). Further failures are not reported.\n",
                 program.c_str(), said.empty() ? "" : ": ", said.c_str());
}

} // namespace quibrane
