// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// miltoka-launcher: starts ミルトカ together with its speech program, as the desktop menu does.
// When no window titled "Quibrane" is on the display, it starts the speech program, waits
// briefly for its window and ends it again once ミルトカ has ended and no other launcher's
// ミルトカ on the display still uses it; a speech program that was already running is left
// alone. Launchers on one display take turns to look for the speech program and to start or
// end it, so that two started together start one. The speech program is also told to end by
// itself once neither this launcher nor its ミルトカ lives, so that it never outlives them when
// the launcher is killed. The exit status is ミルトカ's.
//
// Usage: miltoka-launcher [--program PATH] [--speech PATH]
// Both programs are looked for beside the launcher unless given.
#include "meeting.h"
#include "speech/x11clientwindows.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr const char* speechWindowTitle = "Quibrane";
constexpr auto speechWindowWait = std::chrono::seconds(3);
constexpr auto speechEndWait = std::chrono::seconds(2);

volatile sig_atomic_t programPid = 0;
volatile sig_atomic_t signalled = 0;

// A session's end or Ctrl-C reaches ミルトカ, which then ends as it would by itself; one that
// comes before ミルトカ runs ends the launcher's start instead.
void forwardSignal(int signal) {
    signalled = signal;
    if (programPid > 0)
        kill(programPid, signal);
}

void forwardSignals() {
    struct sigaction forward {};
    forward.sa_handler = forwardSignal;
    sigemptyset(&forward.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &forward, nullptr);
}

std::string launcherDirectory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string directory(path, std::size_t(length));
    return directory.substr(0, directory.rfind('/'));
}

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

bool speechWindowShown(Display* display) {
    const bool found = speech::findClientWindow(display, speechWindowTitle) != 0;
    XSync(display, False);
    return found;
}

// Starts a program with its standard input from /dev/null, in its own process group so that
// a terminal's Ctrl-C reaches it only through the launcher. `watchedEnd`, where given, is a
// pipe's reading end that the program gets as descriptor 3.
pid_t spawn(const std::string& path, bool ownGroup, int watchedEnd = -1) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (watchedEnd >= 0)
        posix_spawn_file_actions_adddup2(&files, watchedEnd, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    char untilClosed[] = "--until-closed";
    char three[] = "3";
    char* arguments[] = {const_cast<char*>(path.c_str()), watchedEnd >= 0 ? untilClosed : nullptr,
                         three, nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, path.c_str(), &files, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        std::fprintf(stderr, "miltoka-launcher: cannot start %s: %s\n", path.c_str(),
                     std::strerror(error));
        return 0;
    }
    return child;
}

bool hasEnded(pid_t child) {
    return waitpid(child, nullptr, WNOHANG) == child;
}

bool groupHasEnded(pid_t group) {
    return kill(-group, 0) != 0 && errno == ESRCH;
}

// Polls until `done` holds or the time is up; whether it held.
template <typename Condition>
bool waitUntil(std::chrono::steady_clock::duration limit, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Ends the speech program the launcher started, with whatever it started in its process group
// (a wrapper's child, a player), and collects it.
void endSpeechProgram(pid_t speechPid) {
    bool collected = false;
    const auto ended = [&] {
        collected = collected || hasEnded(speechPid);
        return collected && groupHasEnded(speechPid);
    };
    kill(-speechPid, SIGTERM);
    if (waitUntil(speechEndWait, ended))
        return;
    kill(-speechPid, SIGKILL);
    if (!collected)
        waitpid(speechPid, nullptr, 0);
}

int exitStatusOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return 1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

void usage(FILE* to) {
    std::fprintf(to, "usage: miltoka-launcher [--program PATH] [--speech PATH]\n");
}

} // namespace

int main(int argc, char* argv[]) {
    forwardSignals();
    const std::string directory = launcherDirectory();
    std::string programPath = directory + "/miltoka";
    std::string speechPath = directory + "/quibrane";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            usage(stdout);
            return 0;
        }
        if ((option == "--program" || option == "--speech") && i + 1 < argc) {
            (option == "--program" ? programPath : speechPath) = argv[++i];
            continue;
        }
        usage(stderr);
        return 2;
    }

    // The speech protocol and the window's pinning are X11's: on a Wayland desktop ミルトカ runs
    // through Xwayland unless the user has chosen otherwise.
    if (std::getenv("WAYLAND_DISPLAY") && std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "xcb", 0);

    // The speech program ends by itself once the writing end of this pipe is closed
    // everywhere: here and in ミルトカ, which inherits it.
    int lifeline[2] = {-1, -1};
    if (pipe2(lifeline, O_CLOEXEC) != 0)
        lifeline[0] = lifeline[1] = -1;

    Meeting meeting;
    meeting.takeTurn();
    meeting.join();
    pid_t speechPid = 0;
    XSetErrorHandler(ignoreXError); // windows may vanish while they are looked through
    if (Display* display = XOpenDisplay(nullptr)) {
        if (!speechWindowShown(display)) {
            speechPid = spawn(speechPath, true, lifeline[0]);
            // Wait for its window, so that the first text is not missed. One that has ended
            // meanwhile is collected, and never signalled later under a number reused since.
            bool ended = false;
            if (speechPid)
                waitUntil(speechWindowWait, [&] {
                    ended = hasEnded(speechPid);
                    return ended || signalled || speechWindowShown(display);
                });
            if (ended)
                speechPid = 0;
        }
        XCloseDisplay(display);
    }
    meeting.endTurn();
    if (lifeline[0] >= 0)
        close(lifeline[0]);
    if (signalled) { // asked to end before ミルトカ ran
        meeting.leave();
        if (speechPid)
            endSpeechProgram(speechPid);
        return 128 + signalled;
    }

    if (lifeline[1] >= 0)
        fcntl(lifeline[1], F_SETFD, 0); // for ミルトカ to hold
    const pid_t program = spawn(programPath, false);
    programPid = program;
    const int status = program ? exitStatusOf(program) : 127;
    programPid = 0;
    meeting.leave();
    if (speechPid) {
        // Another launcher's ミルトカ may speak through it: it ends with the last of them. The
        // turn is held while it ends.
        for (;;) {
            meeting.takeTurn();
            if (signalled || !meeting.othersRemain())
                break;
            meeting.endTurn();
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        endSpeechProgram(speechPid);
    }
    return status;
}
