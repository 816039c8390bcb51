// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Quibrane: the speech program for ミルトカ on an X11 desktop. It owns a window titled "Quibrane";
// on each _QUIBRANE_SPEAK message it takes the text from the CLIPBOARD selection, where its
// sender's program owns it, answers _QUIBRANE_DONE and then speaks the text, one after the other,
// without ever keeping ミルトカ waiting for the speech (docs/speech-protocol.md). Nothing a sender
// sends can end it: X errors from vanished windows are ignored, texts never reach a command line,
// and an overlong text is cut. SIGTERM, SIGINT and SIGHUP end it at once, whatever is queued.
#include "clipboardreader.h"
#include "engines.h"
#include "openjtalk.h"
#include "statuswindow.h"
#include "texts.h"
#include "voice.h"
#include "workfolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr std::size_t maxTextCharacters = 1000;

const char usageText[] =
    "usage: quibrane [--engine open-jtalk|espeak-ng] [--voice FILE.htsvoice] [--dictionary DIR]\n"
    "                [--log FILE] [--until-closed FD]\n"
    "Speaks the texts that ミルトカ hands over, in Japanese.\n"
    "  --engine NAME     the voice: open-jtalk (natural, the default where it is installed)\n"
    "                    or espeak-ng\n"
    "  --voice FILE      Open JTalk's voice (an .htsvoice file)\n"
    "  --dictionary DIR  Open JTalk's dictionary\n"
    "  --log FILE        write each text received to FILE, a line each, instead of speaking\n"
    "  --until-closed FD end once the other end of the pipe FD is closed everywhere\n"
    "  --help, --version\n";

struct Options {
    quibrane::VoiceSettings voice;
    bool engineChosen = false;
    std::string logPath;
    int untilClosed = -1; // a pipe's reading end; its closing ends the program
};

// Signals wake the main loop through a pipe, and a signal that ends the program is noted at
// once, so that neither a flood of messages nor a wait for the clipboard delays the end; the
// loop stops the speech first.
int signalPipe[2] = {-1, -1};
volatile sig_atomic_t endAsked = 0;

void onSignal(int signal) {
    const int saved = errno;
    if (signal != SIGCHLD)
        endAsked = 1;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void watchSignals() {
    if (pipe(signalPipe) != 0)
        return;
    for (int end : signalPipe)
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaction(signal, &action, nullptr);
}

// A sender's answer window may be gone before the answer (or may never have existed); Xlib's
// default handler would end the program for that.
int ignoreXError(Display* display, XErrorEvent* error) {
    static bool told = false;
    if (!told) {
        told = true;
        char text[160] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr,
                     "quibrane: ignoring an X error (%s); a sender's window may have gone. "
                     "Further X errors are not reported.\n",
                     text);
    }
    return 0;
}

struct Atoms {
    Atom speak, done, wmProtocols, wmDelete;
};

Atoms internAtoms(Display* display) {
    const auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    return {atom("_QUIBRANE_SPEAK"), atom("_QUIBRANE_DONE"), atom("WM_PROTOCOLS"),
            atom("WM_DELETE_WINDOW")};
}

// Waits until one of the descriptors (those below 0 are left out) has something to read, or
// the time is up.
void waitReadable(std::initializer_list<int> descriptors, std::chrono::milliseconds timeout) {
    fd_set readable;
    FD_ZERO(&readable);
    int highest = -1;
    for (int fd : descriptors) {
        if (fd < 0)
            continue;
        FD_SET(fd, &readable);
        highest = std::max(highest, fd);
    }
    timeval wait{long(timeout.count() / 1000), long(timeout.count() % 1000 * 1000)};
    select(highest + 1, &readable, nullptr, nullptr, &wait);
}

void answer(Display* display, Window window, const Atoms& atoms, const XClientMessageEvent& speak) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(speak.data.l[0]);
    event.xclient.message_type = atoms.done;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(window);
    event.xclient.data.l[1] = speak.data.l[1];
    XSendEvent(display, Window(speak.data.l[0]), False, NoEventMask, &event);
    XFlush(display);
}

// Parses the command line; exits for --help, --version and mistakes.
Options parseOptions(int argc, char* argv[]) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::fputs(usageText, stdout);
            std::exit(0);
        }
        if (option == "--version") {
            std::printf("quibrane %s\n", QUIBRANE_VERSION);
            std::exit(0);
        }
        if (i + 1 >= argc ||
            (option != "--engine" && option != "--voice" && option != "--dictionary" &&
             option != "--log" && option != "--until-closed")) {
            std::fputs(usageText, stderr);
            std::exit(2);
        }
        const std::string value = argv[++i];
        if (option == "--engine") {
            if (!quibrane::parseEngineName(value, options.voice.engine)) {
                std::fprintf(stderr, "quibrane: unknown engine %s (open-jtalk or espeak-ng)\n",
                             value.c_str());
                std::exit(2);
            }
            options.engineChosen = true;
        } else if (option == "--voice") {
            options.voice.voice = value;
        } else if (option == "--dictionary") {
            options.voice.dictionary = value;
        } else if (option == "--until-closed") {
            char* end = nullptr;
            const long fd = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || fd < 0 || fcntl(int(fd), F_GETFD) < 0) {
                std::fprintf(stderr, "quibrane: %s is not an open descriptor\n", value.c_str());
                std::exit(2);
            }
            options.untilClosed = int(fd);
            fcntl(options.untilClosed, F_SETFD, FD_CLOEXEC); // not for the engines
            fcntl(options.untilClosed, F_SETFL, fcntl(options.untilClosed, F_GETFL) | O_NONBLOCK);
        } else {
            options.logPath = value;
        }
    }
    if (!options.engineChosen)
        options.voice.engine = quibrane::bestInstalledEngine(options.voice);
    return options;
}

// What the window says after "ミルトカの こえ — ".
std::string statusLine(const Options& options, bool logging, bool voiceInstalled,
                       quibrane::SoundState state) {
    if (logging)
        return "ログ " + options.logPath;
    if (!voiceInstalled)
        return "こえが ありません";
    if (state != quibrane::SoundState::Works)
        return "おとが でません";
    return options.voice.engine == quibrane::Engine::OpenJTalk ? "Open JTalk" : "espeak-ng";
}

// Why no sound comes out, for the window's second line.
std::string troubleLine(quibrane::SoundState state) {
    switch (state) {
    case quibrane::SoundState::Works:
        return {};
    case quibrane::SoundState::NoOutput:
        return "サウンドサーバーも デバイスも ありません";
    case quibrane::SoundState::ServerUnreachable:
        return "サウンドサーバーに つながりません";
    case quibrane::SoundState::DeviceUnusable:
        return "サウンドデバイスが つかえません";
    case quibrane::SoundState::DeviceFailed:
        return "サウンドデバイスが うごきません";
    case quibrane::SoundState::Stalled:
        return "サウンドデバイスが こたえません";
    }
    return {};
}

// The speech window's life: the texts senders hand it, until it is closed or asked to end.
class SpeechServer {
public:
    SpeechServer(Display* display, const Options& options, FILE* log, bool voiceInstalled,
                 const std::string& workDirectory, std::unique_ptr<quibrane::OpenJTalk> openJTalk)
        : display_(display)
        , options_(options)
        , log_(log)
        , voiceInstalled_(voiceInstalled)
        , atoms_(internAtoms(display))
        , window_(display)
        , voice_(options.voice, workDirectory, std::move(openJTalk)) {
        showStatus();
    }

    void run() {
        for (;;) {
            while (!endAsked && XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (!handle(event))
                    return;
            }
            if (endAsked)
                return;
            waitReadable({ConnectionNumber(display_), signalPipe[0], options_.untilClosed,
                          voice_.wakeDescriptor()},
                         std::chrono::milliseconds(voice_.busy() ? 100 : 60000));
            if (lifelineClosed())
                return;
            // The pipe only wakes the loop; what it holds is read away.
            unsigned char signal = 0;
            while (signalPipe[0] >= 0 && read(signalPipe[0], &signal, 1) == 1)
                continue;
            voice_.poll();
            showStatus();
        }
    }

private:
    // Where the voice is heard, a trouble with the sound is said; not where texts only go to
    // the log.
    void showStatus() {
        const quibrane::SoundState state =
            log_ || !voiceInstalled_ ? quibrane::SoundState::Works : voice_.soundStatus().state;
        window_.setStatus(statusLine(options_, log_ != nullptr, voiceInstalled_, state),
                          troubleLine(state));
    }

    // Whether the pipe whose closing ends the program has been closed at its other end.
    bool lifelineClosed() const {
        char byte;
        return options_.untilClosed >= 0 && read(options_.untilClosed, &byte, 1) == 0;
    }

    // False once the window has been closed.
    bool handle(const XEvent& event) {
        if (event.type == Expose && event.xexpose.count == 0)
            window_.draw();
        else if (event.type == ClientMessage && event.xclient.message_type == atoms_.speak)
            take(event.xclient);
        else if (event.type == ClientMessage && event.xclient.message_type == atoms_.wmProtocols &&
                 Atom(event.xclient.data.l[0]) == atoms_.wmDelete)
            return false;
        return true;
    }

    void take(const XClientMessageEvent& speak) {
        const ClipboardReader::Reading read =
            clipboard_.read(Window(speak.data.l[0]), signalPipe[0], endAsked);
        // A text that could not be read is not answered: its sender learns that it was lost.
        if (!read.text) {
            if (!endAsked)
                tellLoss(read.failure);
            return;
        }
        const std::string& text = *read.text;
        // The log line is written before the answer, so that the log holds every text a sender
        // has been told was taken.
        if (log_) {
            std::fprintf(log_, "%s\n", text.c_str());
            std::fflush(log_);
        }
        answer(display_, window_.id(), atoms_, speak);
        if (log_)
            return;
        const quibrane::LimitedText limited = quibrane::limitLength(text, maxTextCharacters);
        if (limited.cut)
            std::fprintf(stderr, "quibrane: a text of %zu characters was cut to %zu\n",
                         limited.characters, limited.keptCharacters);
        if (voiceInstalled_ && !quibrane::engineInput(options_.voice.engine, limited.text).empty())
            voice_.say(limited.text);
    }

    // Each kind of loss is told once.
    void tellLoss(ClipboardReader::Failure failure) {
        if (failure == ClipboardReader::Failure::NoAnswer && !lossTold_) {
            lossTold_ = true;
            std::fprintf(stderr, "quibrane: the clipboard's owner did not hand over a text "
                                 "within 1.5 s; it was lost. Further losses are not "
                                 "reported.\n");
        } else if (failure == ClipboardReader::Failure::NotFromSender && !intruderTold_) {
            intruderTold_ = true;
            std::fprintf(stderr, "quibrane: a text was not taken: the clipboard was another "
                                 "program's than its sender's. Further such texts are not "
                                 "reported.\n");
        }
    }

    Display* display_;
    const Options& options_;
    FILE* log_;
    bool voiceInstalled_;
    bool lossTold_ = false;
    bool intruderTold_ = false;
    Atoms atoms_;
    StatusWindow window_;
    ClipboardReader clipboard_;
    quibrane::Voice voice_; // stops its speech and removes its files when it goes
};

// Open JTalk with its dictionary and voice loaded, where it is the voice. Where they cannot be
// read, espeak-ng speaks instead, unless Open JTalk was asked for: then quibrane ends.
std::unique_ptr<quibrane::OpenJTalk> loadOpenJTalk(Options& options) {
    if (options.voice.engine != quibrane::Engine::OpenJTalk || !quibrane::installed(options.voice))
        return nullptr;
    auto openJTalk = std::make_unique<quibrane::OpenJTalk>();
    if (openJTalk->load(options.voice.dictionary, options.voice.voice))
        return openJTalk;
    std::fprintf(stderr, "quibrane: Open JTalk cannot read its dictionary %s or its voice %s%s\n",
                 options.voice.dictionary.c_str(), options.voice.voice.c_str(),
                 options.engineChosen ? "" : "; espeak-ng speaks instead");
    if (options.engineChosen)
        std::exit(2);
    options.voice.engine = quibrane::Engine::EspeakNg;
    return nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    Options options = parseOptions(argc, argv);

    std::unique_ptr<FILE, int (*)(FILE*)> log(nullptr, std::fclose);
    if (!options.logPath.empty()) {
        log.reset(std::fopen(options.logPath.c_str(), "a"));
        if (!log) {
            std::fprintf(stderr, "quibrane: cannot write the log %s: %s\n", options.logPath.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    std::unique_ptr<quibrane::OpenJTalk> openJTalk = log ? nullptr : loadOpenJTalk(options);
    const bool voiceInstalled = quibrane::installed(options.voice);
    if (options.engineChosen && !voiceInstalled && !log) {
        std::fprintf(stderr, "quibrane: %s is not installed\n",
                     quibrane::voiceName(options.voice).c_str());
        return 2;
    }
    const std::string workDirectory = makeWorkDirectory();
    if (workDirectory.empty()) {
        std::fprintf(stderr, "quibrane: cannot make a folder for the speech files\n");
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "quibrane: cannot open the display\n");
        rmdir(workDirectory.c_str());
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    watchSignals();
    if (!log && !voiceInstalled)
        std::fprintf(stderr, "quibrane: no voice is installed; texts are taken but not spoken\n");

    SpeechServer(display, options, log.get(), voiceInstalled, workDirectory, std::move(openJTalk))
        .run();
    rmdir(workDirectory.c_str());
    XCloseDisplay(display);
    return 0;
}
