// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expectedvoice.h"

#include "speech/x11speechplatform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Xlib's macros clash with Qt's names, so Xlib comes after Qt.
#include "speech/x11clientwindows.h"

#include <signal.h>

#include <optional>

// The real speech program on the X server that run_under_xvfb.sh starts, as hostile senders
// would treat it. espeak-ng is replaced by a script on PATH, and ALSA's default device, in an
// ALSA configuration of the case's own (none of the machine's), by a script that takes the
// samples: both note what they are given. Open JTalk, which quibrane holds itself, always speaks
// for real. Where a sound server is needed, the case starts a private PulseAudio with a silent
// output whose sound it records.

namespace {
const QString openJTalkVoice =
    "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice";
}
class QuibraneX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void helpAndVersionOnStandardOutput_data();
    void helpAndVersionOnStandardOutput();
    void unwritableLogIsAnErrorAtStart();
    void bogusAndVanishedAnswerWindowsAreIgnored();
    void optionLikeTextsStayText_data();
    void optionLikeTextsStayText();
    void overlongTextIsCut();
    void quickReadingsOfTheTimeDoNotQueueUp();
    void noSoundSaidInTheWindow_data();
    void noSoundSaidInTheWindow();
    void soundServerThatStartsLaterIsHeard();
    void soundServerEndedMidSoundGivesWayToAlsa();
    void stalledSoundOutputDoesNotHoldTheWindow_data();
    void stalledSoundOutputDoesNotHoldTheWindow();
    void nextTextSynthesisedWhileOnePlays();
    void sameTextSynthesisedOnce();
    void plantedLinksAreNotFollowed();
    void unwritableFolderToldOnce();
    void memoryStaysFlatUnderAFloodOfTexts();
    void terminationStopsSpeechAndExitsCleanly();
    void realSynthesis_data();
    void realSynthesis();
    void hungOrStoppedCommandIsEnded_data();
    void hungOrStoppedCommandIsEnded();
    void endsAtOnceWhateverIsQueued_data();
    void endsAtOnceWhateverIsQueued();
    void lateClipboardAnswerIsNotTakenForTheNextText();
    void clipboardTakenByAnotherProgramIsNeverHeard_data();
    void clipboardTakenByAnotherProgramIsNeverHeard();
    void emptySoundIsNotPlayed();
    void eachFailureToldOnceInItsOwnWords_data();
    void eachFailureToldOnceInItsOwnWords();
    void replacedFolderIsNotWrittenThrough();
    void unusableRuntimeFolderGivesWayToTemporaryFolder_data();
    void unusableRuntimeFolderGivesWayToTemporaryFolder();
    void foldersOfEndedSpeechProgramsRemovedAtStart();

private:
    void writeScript(const QString& name, const QString& body);
    // ALSA's default device for quibrane: `definition` in its configuration.
    void setAlsaDefault(const QString& definition);
    // `wrapper`, where given, is a command that runs quibrane as its last argument.
    [[nodiscard]] bool startQuibrane(const QStringList& arguments,
                                     const QStringList& environment = {},
                                     const QStringList& wrapper = {});
    [[nodiscard]] bool send(const QString& text);
    QStringList recorded() const;
    // The sounds the device stand-in was given, in order.
    QStringList played() const;
    // What the speech window says, a line each.
    QStringList windowText() const;
    // A private PulseAudio whose socket is `runtime`/pulse/native; its silent output's sound is
    // recorded into `recording` while it runs.
    [[nodiscard]] bool startSoundServer(const QString& runtime, const QString& recording = {});
    void stopSoundServer();
    // The loudest sample of the recording so far, of full scale.
    double loudestRecorded(const QString& recording) const;
    // The folder the speech program made for its files, in its runtime folder.
    QDir workFolder() const;
    bool speechWindowShown() const;
    // The processes whose numbers the stand-ins noted.
    QList<pid_t> notedProcesses() const;
    // A window of the test's own that owns CLIPBOARD and never answers a request for it.
    Window ownClipboardWithoutAnswering();

    QTemporaryDir dir_;
    QProcess quibrane_;
    QProcess soundServer_;
    QProcess recorder_;
    Display* display_ = nullptr;
};

void QuibraneX11Test::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    display_ = XOpenDisplay(nullptr);
    QVERIFY(display_);
}

void QuibraneX11Test::cleanupTestCase() {
    XCloseDisplay(display_);
}

namespace {

// The engine stand-in's sound: a WAV file of 16-bit samples at 1 kHz whose bytes are the text,
// so that the device stand-in can tell which sound it was given (a newline makes the length
// even, and the device's reading drops it), or with `tone SECONDS` a tone that long.
const char fakeSound[] = R"sh(
little() {
    local value=$1 i
    for ((i = 0; i < $2; i++)); do
        printf "\\x$(printf %02x $((value & 255)))"
        value=$((value >> 8))
    done
}
sound() {
    if [ "$2" = tone ]; then
        sox -n -r 22050 -b 16 -c 1 "$1" synth "$3" sine 440 vol 0.5
        return
    fi
    local data="$2" size
    size=$(printf %s "$data" | LC_ALL=C wc -c)
    [ $((size % 2)) -eq 0 ] || { data="$data"$'\n'; size=$((size + 1)); }
    { printf RIFF; little $((36 + size)) 4; printf 'WAVEfmt '; little 16 4; little 1 2
      little 1 2; little 1000 4; little 2000 4; little 2 2; little 16 2; printf data
      little "$size" 4; printf %s "$data"; } >"$1"
}
)sh";

} // namespace

// Fresh stand-ins for each case: the engine writes what its input file holds to the record (and
// a sound, named after the text with FAKE_SOUND=1, a tone of N seconds with FAKE_SOUND=tone:N,
// none with FAKE_SOUND=none); the device notes
// each sound it is given, unless it is only opened and closed, and takes FAKE_PLAY seconds to
// play it. FAKE_DELAY slows the engine down.
void QuibraneX11Test::init() {
    QVERIFY(dir_.isValid());
    QDir(dir_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(dir_.filePath("bin")));
    QVERIFY(QDir().mkpath(dir_.filePath("runtime")));
    writeScript("espeak-ng", fakeSound + QString(R"sh(
for argument; do
    [ "$previous" = -f ] && input="$argument"
    [ "$previous" = -w ] && wave="$argument"
    previous="$argument"
done
echo "espeak-ng: $(cat "$input")" >>"$RECORD"
case "${FAKE_SOUND:-}" in
none) : >"$wave" ;;
"") sound "$wave" "a sound" ;;
tone:*) sound "$wave" tone "${FAKE_SOUND#tone:}" ;;
*) sound "$wave" "the sound of $(cat "$input")" ;;
esac
sleep "${FAKE_DELAY:-0}"
)sh"));
    writeScript("device", R"sh(
exec 2>/dev/null
sound=$(tr -d '\000\n')
[ -n "$sound" ] || exit 0
echo "played: $sound" >>"$RECORD"
echo $$ >>"$RECORD.device"
sleep "${FAKE_PLAY:-0}"
)sh");
    setAlsaDefault(QString("{ type file slave.pcm { type null } file \"|exec %1\" format raw }")
                       .arg(dir_.filePath("bin/device")));
}

void QuibraneX11Test::cleanup() {
    if (quibrane_.state() != QProcess::NotRunning) {
        quibrane_.kill();
        quibrane_.waitForFinished();
    }
    stopSoundServer();
    // A device stand-in that stalls outlives the program that played through it.
    QFile devices(dir_.filePath("record.device"));
    if (devices.open(QIODevice::ReadOnly))
        for (const QByteArray& pid : devices.readAll().split('\n'))
            if (pid.toInt() > 0)
                kill(pid_t(pid.toInt()), SIGKILL);
}

void QuibraneX11Test::setAlsaDefault(const QString& definition) {
    QFile configuration(dir_.filePath("alsa.conf"));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    configuration.write(("pcm.!default " + definition + "\n").toUtf8());
}

bool QuibraneX11Test::startSoundServer(const QString& runtime, const QString& recording) {
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", runtime);
    env.remove("PULSE_SERVER");
    // No session bus: without an address D-Bus would start one for the X server.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/no-session-bus");
    soundServer_.setProcessEnvironment(env);
    soundServer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    soundServer_.setStandardOutputFile(QProcess::nullDevice());
    soundServer_.start("pulseaudio",
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
                        "--log-level=error", "-L", "module-null-sink sink_name=nullsink", "-L",
                        "module-native-protocol-unix"});
    const QString socket = runtime + "/pulse/native";
    if (!soundServer_.waitForStarted() ||
        !QTest::qWaitFor([&] { return QFileInfo(socket).exists(); }, 10000))
        return false;
    if (recording.isEmpty())
        return true;
    env.insert("PULSE_SERVER", "unix:" + socket);
    recorder_.setProcessEnvironment(env);
    recorder_.start("parecord", {"--device=nullsink.monitor", "--file-format=wav", recording});
    return recorder_.waitForStarted();
}

void QuibraneX11Test::stopSoundServer() {
    for (QProcess* process : {&recorder_, &soundServer_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        kill(pid_t(process->processId()), SIGCONT);
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished();
        }
    }
}

double QuibraneX11Test::loudestRecorded(const QString& recording) const {
    QProcess sox;
    sox.start("sox", {"--ignore-length", recording, "-n", "stat"});
    sox.waitForFinished();
    const QRegularExpression line(R"(Maximum amplitude:\s+([-0-9.]+))");
    return line.match(QString::fromUtf8(sox.readAllStandardError())).captured(1).toDouble();
}

void QuibraneX11Test::writeScript(const QString& name, const QString& body) {
    QFile script(dir_.filePath("bin/" + name));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Their own PATH, so that a case can leave a program out of quibrane's.
    script.write("#!/bin/bash\nPATH=/usr/bin:/bin\n" + body.toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool QuibraneX11Test::speechWindowShown() const {
    return speech::findClientWindow(display_, "Quibrane") != 0;
}

// Quibrane with the stand-ins first on PATH, the case's ALSA configuration alone and no sound
// server, so that it plays through ALSA's default device.
bool QuibraneX11Test::startQuibrane(const QStringList& arguments, const QStringList& environment,
                                    const QStringList& wrapper) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", dir_.filePath("bin") + ":" + env.value("PATH"));
    env.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
    env.insert("ALSA_CONFIG_PATH", dir_.filePath("alsa.conf"));
    env.remove("PULSE_SERVER");
    env.insert("RECORD", dir_.filePath("record"));
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    quibrane_.setProcessEnvironment(env);
    if (wrapper.isEmpty())
        quibrane_.start(QUIBRANE_PATH, arguments);
    else
        quibrane_.start(wrapper.first(), wrapper.mid(1) + QStringList(QUIBRANE_PATH) + arguments);
    return quibrane_.waitForStarted() && QTest::qWaitFor([this] { return speechWindowShown(); });
}

// A text handed over as ミルトカ hands it: on the clipboard, then the message, then the answer.
// False when there is no speech window or it did not answer in time.
bool QuibraneX11Test::send(const QString& text) {
    speech::X11SpeechPlatform platform;
    const speech::WindowHandle window = platform.findWindow(u"Quibrane");
    if (!window || !platform.setClipboardText(text.toStdU16String()))
        return false;
    QElapsedTimer answered;
    answered.start();
    platform.notify(window);
    return answered.elapsed() < 1500;
}

QDir QuibraneX11Test::workFolder() const {
    const QStringList folders =
        QDir(dir_.filePath("runtime")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QDir(
        dir_.filePath(folders.size() == 1 ? "runtime/" + folders.first() : "no work folder"));
}

QStringList QuibraneX11Test::recorded() const {
    QFile record(dir_.filePath("record"));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(record.readAll()).split('\n');
    lines.removeLast();
    return lines;
}

QStringList QuibraneX11Test::played() const {
    QStringList sounds;
    for (const QString& line : recorded())
        if (line.startsWith("played: "))
            sounds << line.mid(8);
    return sounds;
}

QStringList QuibraneX11Test::windowText() const {
    const Window window = speech::findClientWindow(display_, "Quibrane");
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (!window ||
        XGetWindowProperty(display_, window, XInternAtom(display_, "_QUIBRANE_STATUS", False), 0,
                           1024, False, XInternAtom(display_, "UTF8_STRING", False), &type, &format,
                           &count, &left, &data) != Success ||
        !data)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    XFree(data);
    return text.split('\n');
}

void QuibraneX11Test::helpAndVersionOnStandardOutput_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("begins");
    QTest::newRow("help") << "--help"
                          << "usage: quibrane";
    QTest::newRow("version") << "--version"
                             << "quibrane 1.5";
}

void QuibraneX11Test::helpAndVersionOnStandardOutput() {
    QFETCH(QString, option);
    QFETCH(QString, begins);
    QProcess process;
    process.start(QUIBRANE_PATH, {option});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).startsWith(begins));
    QCOMPARE(process.readAllStandardError(), QByteArray());
}

void QuibraneX11Test::unwritableLogIsAnErrorAtStart() {
    QProcess process;
    process.start(QUIBRANE_PATH, {"--log", dir_.filePath("no-such-folder/spoken.log")});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("cannot write the log"));
    QVERIFY(!speechWindowShown());
}

// A speak message whose answer window never existed, and one whose window is gone by the time
// it is read: neither names the program that owns the clipboard, so neither text is taken;
// quibrane says so once, lives on and answers the next sender.
void QuibraneX11Test::bogusAndVanishedAnswerWindowsAreIgnored() {
    // Silent sounds are not kept, so that the same text is synthesised each time.
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, {"FAKE_SOUND=none"}));
    speech::X11SpeechPlatform platform;
    QVERIFY(platform.setClipboardText(u"正解です。\\"));
    const Window speechWindow = speech::findClientWindow(display_, "Quibrane");
    const auto sendSpeak = [&](Display* display, Window answerWindow) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = speechWindow;
        event.xclient.message_type = XInternAtom(display, "_QUIBRANE_SPEAK", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(answerWindow);
        event.xclient.data.l[1] = 1;
        XSendEvent(display, speechWindow, False, NoEventMask, &event);
        XFlush(display);
    };
    sendSpeak(display_, 0x7ffff01);

    Display* vanishing = XOpenDisplay(nullptr);
    const Window gone =
        XCreateSimpleWindow(vanishing, DefaultRootWindow(vanishing), 0, 0, 1, 1, 0, 0, 0);
    sendSpeak(vanishing, gone);
    XCloseDisplay(vanishing);

    QCOMPARE(quibrane_.state(), QProcess::Running);
    QVERIFY(send("間違いです。\\")); // read after the two before
    QTRY_VERIFY(recorded().contains("espeak-ng: まちがいです。"));
    QCOMPARE(recorded().count("espeak-ng: せいかいです。"), 0);
    QCOMPARE(quibrane_.state(), QProcess::Running);
    const QString said = QString::fromUtf8(quibrane_.readAllStandardError());
    QCOMPARE(said.count("ignoring an X error"), 1);
    QCOMPARE(said.count("another program's than its sender's"), 1);
}

void QuibraneX11Test::optionLikeTextsStayText_data() {
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sounds"); // Open JTalk has nothing to say for dashes alone
    for (const QString engine : {"open-jtalk", "espeak-ng"}) {
        QTest::addRow("%s: writes a file", qPrintable(engine)) << engine << "-wWAVE" << 2;
        QTest::addRow("%s: reads a file", qPrintable(engine)) << engine << "-f /etc/hostname" << 2;
        QTest::addRow("%s: standard input", qPrintable(engine))
            << engine << "--" << (engine == "open-jtalk" ? 1 : 2);
    }
}

// Such a text reaches the engine as text to read, touches no file, and reads no input: espeak-ng
// gets it in a file, Open JTalk, held by quibrane itself, as it is.
void QuibraneX11Test::optionLikeTextsStayText() {
    QFETCH(QString, engine);
    QFETCH(QString, text);
    QFETCH(int, sounds);
    if (engine == "open-jtalk" && !QFileInfo::exists(openJTalkVoice))
        SKIP_WITHOUT_VOICE(QStringLiteral("Open JTalk's voice is not installed"));
    text.replace("WAVE", dir_.filePath("x.wav"));
    QVERIFY(startQuibrane({"--engine", engine}));
    QVERIFY(send(text + "\\"));
    QVERIFY(send("正解です。\\"));
    QTRY_COMPARE_WITH_TIMEOUT(played().size(), sounds, 10000);
    if (engine == "espeak-ng")
        QCOMPARE(recorded().filter("espeak-ng"),
                 QStringList({"espeak-ng: " + text, "espeak-ng: せいかいです。"}));
    QVERIFY(!QFileInfo::exists(dir_.filePath("x.wav")));
    QCOMPARE(quibrane_.state(), QProcess::Running);
}

void QuibraneX11Test::overlongTextIsCut() {
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}));
    const QString sentence = QString(99, QChar(u'あ')) + u'。';
    QVERIFY(send(sentence.repeated(1000)));
    QTRY_COMPARE(recorded().size(), 2);
    QCOMPARE(recorded().first(), "espeak-ng: " + sentence.repeated(10));
    QVERIFY(QString::fromUtf8(quibrane_.readAllStandardError())
                .contains("a text of 100000 characters was cut to 1000"));
}

// While one text is spoken, newer readings of the time replace the pending one; the quiz's
// texts keep their order.
void QuibraneX11Test::quickReadingsOfTheTimeDoNotQueueUp() {
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, {"FAKE_DELAY=1.5"}));
    QVERIFY(send("正解です。\\"));
    for (int minute = 10; minute < 20; ++minute)
        QVERIFY(send(QString("07時　%1分\\").arg(minute)));
    QVERIFY(send("間違いです。\\"));
    QVERIFY(send("03時\\"));
    QTRY_COMPARE_WITH_TIMEOUT(recorded().filter("espeak-ng").size(), 3, 10000);
    QTest::qWait(2000);
    QCOMPARE(recorded().filter("espeak-ng"),
             QStringList(
                 {"espeak-ng: せいかいです。", "espeak-ng: まちがいです。", "espeak-ng: さんじ"}));
}

void QuibraneX11Test::noSoundSaidInTheWindow_data() {
    QTest::addColumn<QString>("server"); // what stands where the sound server's socket goes
    QTest::addColumn<QString>("device"); // ALSA's default device
    QTest::addColumn<QString>("why");    // the window's second line
    QTest::addColumn<QString>("told");
    QTest::newRow("no server, no device")
        << ""
        << "{ type hw card 31 }"
        << "サウンドサーバーも デバイスも ありません"
        << "no sound server runs, and ALSA's default device: No such file or directory";
    QTest::newRow("a server's socket nobody answers, no device")
        << "dead socket"
        << "{ type hw card 31 }"
        << "サウンドサーバーに つながりません"
        << "Connection refused, and ALSA's default device: No such file or directory";
    QTest::newRow("no server, a device that refuses") << ""
                                                      << "{ type empty }"
                                                      << "サウンドデバイスが つかえません"
                                                      << "ALSA's default device: Invalid argument";
}

// Where no sound can be played, the speech window says so before any text comes, and goes on
// taking texts; standard error says why, once.
void QuibraneX11Test::noSoundSaidInTheWindow() {
    QFETCH(QString, server);
    QFETCH(QString, device);
    QFETCH(QString, why);
    QFETCH(QString, told);
    setAlsaDefault(device);
    QStringList environment;
    if (server == "dead socket") {
        const QString socket = dir_.filePath("pulse/native");
        QVERIFY(QDir().mkpath(dir_.filePath("pulse")));
        QProcess python;
        python.start("python3", {"-c",
                                 "import socket, sys; "
                                 "socket.socket(socket.AF_UNIX).bind(sys.argv[1])",
                                 socket});
        QVERIFY(python.waitForFinished() && python.exitCode() == 0);
        environment << "PULSE_SERVER=unix:" + socket;
    }
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, environment));
    const QStringList silent = {"ミルトカの こえ — おとが でません", why};
    QTRY_COMPARE(windowText(), silent);
    for (const QString text : {"正解です。\\", "間違いです。\\", "04時\\"})
        QVERIFY(send(text));
    QTRY_COMPARE(recorded().filter("espeak-ng").size(), 3);
    QTest::qWait(300);
    QCOMPARE(windowText(), silent);
    const QString said = QString::fromUtf8(quibrane_.readAllStandardError());
    QVERIFY2(said.count('\n') == 1 && said.contains("no sound can be played") &&
                 said.contains(told),
             qPrintable(said));
    QVERIFY(played().isEmpty());
    QCOMPARE(quibrane_.state(), QProcess::Running);
}

// A sound server that starts after the speech program, its socket in XDG_RUNTIME_DIR: the
// window says that sound works again, and the next text is heard through it.
void QuibraneX11Test::soundServerThatStartsLaterIsHeard() {
    setAlsaDefault("{ type hw card 31 }");
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, {"FAKE_SOUND=tone:1"}));
    QTRY_COMPARE(windowText().size(), 2);
    const QString recording = dir_.filePath("heard.wav");
    QVERIFY(startSoundServer(dir_.filePath("runtime"), recording));
    QTRY_COMPARE_WITH_TIMEOUT(windowText(), QStringList({"ミルトカの こえ — espeak-ng"}), 5000);
    QVERIFY(send("正解です。\\"));
    QTRY_VERIFY_WITH_TIMEOUT(loudestRecorded(recording) > 0.3, 5000);
    QCOMPARE(quibrane_.state(), QProcess::Running);
}

// The sound server ends while a sound plays: the next text goes to ALSA's device instead.
void QuibraneX11Test::soundServerEndedMidSoundGivesWayToAlsa() {
    const QString runtime = dir_.filePath("pulse");
    QVERIFY(startSoundServer(runtime));
    QVERIFY(
        startQuibrane({"--engine", "espeak-ng"},
                      {"PULSE_SERVER=unix:" + runtime + "/pulse/native", "FAKE_SOUND=tone:30"}));
    QVERIFY(send("正解です。\\"));
    QTRY_VERIFY(recorded().contains("espeak-ng: せいかいです。"));
    QTest::qWait(500);
    stopSoundServer();
    QTRY_COMPARE_WITH_TIMEOUT(windowText(), QStringList({"ミルトカの こえ — espeak-ng"}), 10000);
    writeScript("espeak-ng", fakeSound + QString(R"sh(
echo "espeak-ng" >>"$RECORD"
for argument; do
    [ "$previous" = -w ] && sound "$argument" "after the server"
    previous="$argument"
done
)sh"));
    QVERIFY(send("間違いです。\\"));
    QTRY_COMPARE_WITH_TIMEOUT(played(), QStringList({"after the server"}), 5000);
    QCOMPARE(quibrane_.state(), QProcess::Running);
}

void QuibraneX11Test::stalledSoundOutputDoesNotHoldTheWindow_data() {
    QTest::addColumn<QString>("stall");
    QTest::newRow("device hangs") << "sleep infinity";
    QTest::newRow("device stopped") << "kill -STOP $$";
    QTest::newRow("sound server stopped") << "server";
}

// A sound output that takes a sound and does not play it: once the sound's time and a few
// seconds are over the window says so, texts are taken all the while and not played; once the
// output answers again, the window says so and the next text is heard.
void QuibraneX11Test::stalledSoundOutputDoesNotHoldTheWindow() {
    QFETCH(QString, stall);
    QStringList environment;
    const QString recording = dir_.filePath("heard.wav");
    if (stall == "server") {
        const QString runtime = dir_.filePath("pulse");
        QVERIFY(startSoundServer(runtime, recording));
        environment << "PULSE_SERVER=unix:" + runtime + "/pulse/native"
                    << "FAKE_SOUND=tone:0.3";
    } else {
        writeScript("device", QString(R"sh(
exec 2>/dev/null
sound=$(tr -d '\000\n')
[ -n "$sound" ] || exit 0
echo "played: $sound" >>"$RECORD"
echo $$ >>"$RECORD.device"
if [ ! -e "$RECORD.once" ]; then touch "$RECORD.once"; %1; fi
)sh")
                                  .arg(stall));
    }
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, environment));
    QTRY_COMPARE(windowText(), QStringList({"ミルトカの こえ — espeak-ng"}));
    if (stall == "server")
        kill(pid_t(soundServer_.processId()), SIGSTOP);
    QVERIFY(send("正解です。\\"));
    if (stall != "server")
        QTRY_VERIFY(QFileInfo::exists(dir_.filePath("record.once")));
    QTest::qWait(100);
    QVERIFY(send("間違いです。\\"));
    const QStringList stalled = {"ミルトカの こえ — おとが でません",
                                 "サウンドデバイスが こたえません"};
    QTRY_COMPARE_WITH_TIMEOUT(windowText(), stalled, 10000);
    QVERIFY(send("04時\\"));
    QTRY_VERIFY(recorded().contains("espeak-ng: よじ"));
    QTest::qWait(300);
    QCOMPARE(windowText(), stalled);
    QCOMPARE(played().size(), stall == "server" ? 0 : 1);

    if (stall == "server") {
        kill(pid_t(soundServer_.processId()), SIGCONT);
    } else {
        QFile devices(dir_.filePath("record.device"));
        QVERIFY(devices.open(QIODevice::ReadOnly));
        kill(pid_t(devices.readLine().trimmed().toInt()), SIGKILL);
    }
    QTRY_COMPARE_WITH_TIMEOUT(windowText(), QStringList({"ミルトカの こえ — espeak-ng"}), 5000);
    QVERIFY(send("05時\\"));
    if (stall == "server")
        QTRY_VERIFY_WITH_TIMEOUT(loudestRecorded(recording) > 0.05, 5000);
    else
        QTRY_COMPARE(played().size(), 2);
    const QString said = QString::fromUtf8(quibrane_.readAllStandardError());
    QVERIFY2(said.count('\n') == 1 && said.contains("did not play a sound within 5 s"),
             qPrintable(said));
    quibrane_.terminate();
    QVERIFY(quibrane_.waitForFinished(1000));
    QCOMPARE(quibrane_.exitCode(), 0);
}

// The device takes half a second for each sound; the second text is synthesised meanwhile.
void QuibraneX11Test::nextTextSynthesisedWhileOnePlays() {
    writeScript("device", R"sh(
[ -n "$(cat)" ] || exit 0
echo "played" >>"$RECORD"
sleep 0.5
echo "played to the end" >>"$RECORD"
)sh");
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}));
    QVERIFY(send("正解です。\\"));
    QVERIFY(send("間違いです。\\"));
    QTRY_COMPARE_WITH_TIMEOUT(recorded().size(), 6, 5000);
    QStringList record = recorded();
    const qsizetype second = record.indexOf("espeak-ng: まちがいです。");
    QVERIFY2(second > 0 && second < record.indexOf("played to the end"),
             qPrintable(record.join(", ")));
    record.removeAt(second);
    QCOMPARE(record, QStringList({"espeak-ng: せいかいです。", "played", "played to the end",
                                  "played", "played to the end"}));
}

// The quiz says its sentences again and again: a sound kept plays without a new synthesis.
void QuibraneX11Test::sameTextSynthesisedOnce() {
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, {"FAKE_SOUND=1"}));
    for (const char* text : {"正解です。\\", "間違いです。\\", "正解です。\\"}) {
        QVERIFY(send(text));
        QTest::qWait(100);
    }
    QTRY_COMPARE(played().size(), 3);
    QCOMPARE(recorded().filter("espeak-ng"),
             QStringList({"espeak-ng: せいかいです。", "espeak-ng: まちがいです。"}));
    QCOMPARE(played(), QStringList({"the sound of せいかいです。", "the sound of まちがいです。",
                                    "the sound of せいかいです。"}));
}

// Links planted in the speech program's own folder, where its files go, are replaced, not
// written through.
void QuibraneX11Test::plantedLinksAreNotFollowed() {
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}));
    const QDir work = workFolder();
    QVERIFY(work.exists());
    QFile target(dir_.filePath("target"));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    for (const char* name : {"0-text.txt", "0-speech.wav", "0-errors.txt", "1-text.txt",
                             "1-speech.wav", "1-errors.txt"})
        QVERIFY(QFile::link(target.fileName(), work.filePath(name)));
    QVERIFY(send("正解です。\\"));
    QVERIFY(send("間違いです。\\"));
    QTRY_COMPARE(played().size(), 2);
    QVERIFY(target.open(QIODevice::ReadOnly));
    QCOMPARE(target.readAll(), QByteArray("keep"));
    QCOMPARE(quibrane_.state(), QProcess::Running);
}

// Where its files cannot be made, each text fails the same way: said once.
void QuibraneX11Test::unwritableFolderToldOnce() {
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}));
    const QDir work = workFolder();
    QVERIFY(work.exists());
    for (const char* name : {"0-text.txt", "1-text.txt"}) // in the way, even for root
        QVERIFY(work.mkdir(name));
    for (int i = 0; i < 10; ++i)
        QVERIFY(send(QString("0%1時\\").arg(i)));
    QTest::qWait(300);
    const QString said = QString::fromUtf8(quibrane_.readAllStandardError());
    QCOMPARE(said.count('\n'), 1);
    QVERIFY2(said.contains("cannot write the speech files"), qPrintable(said));
    QVERIFY(recorded().isEmpty());
    QCOMPARE(quibrane_.state(), QProcess::Running);
}

// Texts of 1,000 characters, far more than can be spoken: the queue keeps 32 of them, and the
// program's memory does not grow with the rest.
void QuibraneX11Test::memoryStaysFlatUnderAFloodOfTexts() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer keeps freed memory in quarantine: the resident size says nothing");
#endif
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, {"FAKE_DELAY=30"}));
    const auto residentKiB = [this] {
        QFile status(QString("/proc/%1/status").arg(quibrane_.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpression line(R"(VmRSS:\s+(\d+) kB)");
        return line.match(QString::fromLatin1(status.readAll())).captured(1).toInt();
    };
    speech::X11SpeechPlatform platform;
    const speech::WindowHandle window = platform.findWindow(u"Quibrane");
    QVERIFY(window);
    const auto sendMany = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const QString sentence = QString(998, QChar(u'あ')) + QString::number(i % 10) + u'。';
            QVERIFY(platform.setClipboardText(sentence.toStdU16String()));
            platform.notify(window);
        }
    };
    sendMany(100);
    const int before = residentKiB();
    sendMany(3000);
    const int after = residentKiB();
    QVERIFY2(before > 0 && after - before < 512,
             qPrintable(QString("%1 → %2 kB").arg(before).arg(after)));
    QVERIFY(QString::fromUtf8(quibrane_.readAllStandardError()).contains("the oldest are dropped"));
}

// Half a minute of sound plays through the sound server when the program is asked to end: the
// sound stops with it.
void QuibraneX11Test::terminationStopsSpeechAndExitsCleanly() {
    const QString runtime = dir_.filePath("pulse");
    QVERIFY(startSoundServer(runtime));
    const QString server = "unix:" + runtime + "/pulse/native";
    const auto streams = [&server] {
        QProcess pactl;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", server);
        pactl.setProcessEnvironment(env);
        pactl.start("pactl", {"list", "short", "sink-inputs"});
        pactl.waitForFinished();
        return pactl.readAllStandardOutput().count('\n');
    };
    QVERIFY(
        startQuibrane({"--engine", "espeak-ng"}, {"PULSE_SERVER=" + server, "FAKE_SOUND=tone:30"}));
    QVERIFY(send("正解です。\\"));
    QVERIFY(send("間違いです。\\"));
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 5000);

    quibrane_.terminate();
    QVERIFY(quibrane_.waitForFinished(1000));
    QCOMPARE(quibrane_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(quibrane_.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 2000); // the sentence stops too
    QVERIFY(!speechWindowShown());
}

void QuibraneX11Test::realSynthesis_data() {
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("needs");
    QTest::newRow("Open JTalk") << "open-jtalk" << openJTalkVoice;
    QTest::newRow("espeak-ng") << "espeak-ng"
                               << "/usr/bin/espeak-ng";
}

// The real engine through a private sound server, whose output is recorded: about a second and
// a half of speech.
void QuibraneX11Test::realSynthesis() {
    QFETCH(QString, engine);
    QFETCH(QString, needs);
    if (!QFileInfo::exists(needs))
        SKIP_WITHOUT_VOICE(engine + " is not installed (" + needs + ")");
    if (QStandardPaths::findExecutable("sox").isEmpty())
        SKIP_WITHOUT_VOICE(QStringLiteral("sox is not installed"));
    QFile::remove(dir_.filePath("bin/espeak-ng"));
    const QString runtime = dir_.filePath("pulse");
    const QString recording = dir_.filePath("heard.wav");
    QVERIFY(startSoundServer(runtime, recording));
    QVERIFY(
        startQuibrane({"--engine", engine}, {"PULSE_SERVER=unix:" + runtime + "/pulse/native"}));
    QVERIFY(send("07時　05分\\"));
    QTRY_VERIFY_WITH_TIMEOUT(loudestRecorded(recording) > 0.05, 5000);
    QTest::qWait(3000); // heard to the end
    stopSoundServer();

    // The recording's silence before and after is left out.
    QProcess sox;
    sox.start("sox", {"--ignore-length", recording, "-n", "silence", "1", "0.01", "-40d", "reverse",
                      "silence", "1", "0.01", "-40d", "reverse", "stat"});
    QVERIFY(sox.waitForFinished());
    const QString stat = QString::fromUtf8(sox.readAllStandardError());
    const auto figure = [&stat](const QString& name) {
        const QRegularExpression line(QRegularExpression::escape(name) + R"(:\s+([-0-9.]+))");
        return line.match(stat).captured(1).toDouble();
    };
    const double seconds = figure("Length (seconds)");
    const double loudness = figure("RMS     amplitude");
    QVERIFY2(seconds > 0.6 && seconds < 4.0, qPrintable(stat));
    QVERIFY2(loudness > 0.01, qPrintable(stat));
}

QList<pid_t> QuibraneX11Test::notedProcesses() const {
    QFile noted(dir_.filePath("record.pids"));
    QList<pid_t> pids;
    if (noted.open(QIODevice::ReadOnly))
        for (const QByteArray& line : noted.readAll().split('\n'))
            if (!line.isEmpty())
                pids.append(pid_t(line.toInt()));
    return pids;
}

Window QuibraneX11Test::ownClipboardWithoutAnswering() {
    const Window owner =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), owner, CurrentTime);
    XSync(display_, False);
    return owner;
}

void QuibraneX11Test::hungOrStoppedCommandIsEnded_data() {
    QTest::addColumn<QString>("misbehaviour"); // the engine's, the first time only
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("heard");
    QTest::addColumn<bool>("tooLong"); // whether it is told to have taken too long
    const QStringList sentences = {"正解です。\\", "間違いです。\\"};
    QTest::newRow("synthesis hangs") << "sleep infinity" << sentences << 1 << true;
    QTest::newRow("synthesis stopped, a newer reading comes")
        << "kill -STOP $$" << QStringList({"07時\\", "08時\\"}) << 1 << false;
    QTest::newRow("synthesis stopped") << "kill -STOP $$" << sentences << 1 << true;
    QTest::newRow("synthesis ignores SIGTERM")
        << "trap '' TERM; sleep infinity" << sentences << 1 << true;
}

// A synthesis that hangs, is stopped or ignores SIGTERM is ended once it has taken longer than
// its sound could need, and the next text is spoken; at the end nothing of it is left. (A sound
// output that stalls: stalledSoundOutputDoesNotHoldTheWindow.)
void QuibraneX11Test::hungOrStoppedCommandIsEnded() {
    QFETCH(QString, misbehaviour);
    QFETCH(QStringList, texts);
    QFETCH(int, heard);
    QFETCH(bool, tooLong);
    const QString once = QString(R"sh(
echo $$ >>"$RECORD.pids"
if [ ! -e "$RECORD.once" ]; then touch "$RECORD.once"; %1; fi
)sh")
                             .arg(misbehaviour);
    writeScript("espeak-ng", fakeSound + QString(R"sh(
for argument; do
    [ "$previous" = -f ] && input="$argument"
    [ "$previous" = -w ] && wave="$argument"
    previous="$argument"
done
echo "espeak-ng: $(cat "$input")" >>"$RECORD"
sound "$wave" "a sound"
)sh") + once);
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}));
    QVERIFY(send(texts.first()));
    QTRY_VERIFY(QFileInfo::exists(dir_.filePath("record.once")));
    QTest::qWait(100);
    for (const QString& text : texts.mid(1))
        QVERIFY(send(text));
    QTRY_COMPARE_WITH_TIMEOUT(played().size(), heard, 15000);
    QTest::qWait(200);
    QCOMPARE(played().size(), heard);
    const QString said = QString::fromUtf8(quibrane_.readAllStandardError());
    QCOMPARE(said.count("took too long"), tooLong ? 1 : 0);
    if (tooLong)
        QVERIFY2(said.contains("espeak-ng took too long"), qPrintable(said));

    QVERIFY(send("正解です。\\"));
    QTRY_COMPARE_WITH_TIMEOUT(played().size(), heard + 1, 5000);
    quibrane_.terminate();
    QVERIFY(quibrane_.waitForFinished(1000));
    QCOMPARE(quibrane_.exitCode(), 0);
    for (const pid_t pid : notedProcesses())
        QTRY_VERIFY_WITH_TIMEOUT(kill(pid, 0) != 0, 2000);
    QVERIFY(!workFolder().exists());
}

void QuibraneX11Test::endsAtOnceWhateverIsQueued_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("queued");
    QTest::newRow("SIGTERM, a flood") << int(SIGTERM) << "flood";
    QTest::newRow("SIGINT, a flood") << int(SIGINT) << "flood";
    QTest::newRow("SIGHUP, a flood") << int(SIGHUP) << "flood";
    QTest::newRow("SIGTERM, a clipboard owner that never answers") << int(SIGTERM) << "deaf owner";
    QTest::newRow("SIGHUP, a clipboard owner that never answers") << int(SIGHUP) << "deaf owner";
    QTest::newRow("SIGHUP, playing") << int(SIGHUP) << "playing";
}

// Whatever waits, quibrane ends within half a second of the signal (with a margin for a loaded
// machine), its folder gone with it, even while a device holds its sound for half a minute.
void QuibraneX11Test::endsAtOnceWhateverIsQueued() {
    QFETCH(int, signal);
    QFETCH(QString, queued);
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, {"FAKE_PLAY=30"}));
    const Window speechWindow = speech::findClientWindow(display_, "Quibrane");
    QVERIFY(speechWindow);
    const auto sendSpeak = [&](int count) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = speechWindow;
        event.xclient.message_type = XInternAtom(display_, "_QUIBRANE_SPEAK", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(DefaultRootWindow(display_));
        for (int i = 0; i < count; ++i) {
            event.xclient.data.l[1] = i + 1;
            XSendEvent(display_, speechWindow, False, NoEventMask, &event);
        }
        XSync(display_, False);
    };
    if (queued == "playing") {
        QVERIFY(send("正解です。\\"));
        QTRY_COMPARE(played().size(), 1);
    } else if (queued == "flood") {
        // No owner: each text is read at once, and empty.
        XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), None, CurrentTime);
        sendSpeak(100'000);
    } else {
        const Window owner = ownClipboardWithoutAnswering();
        sendSpeak(20);
        QTest::qWait(300);
        XDestroyWindow(display_, owner);
    }
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    kill(pid_t(quibrane_.processId()), signal);
    QVERIFY2(quibrane_.waitForFinished(1500), qPrintable(queued));
    const qint64 took = sinceSignal.elapsed();
    QVERIFY2(took < 1000, qPrintable(QString("%1 ms").arg(took)));
    QCOMPARE(quibrane_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(quibrane_.exitCode(), 0);
    for (const pid_t pid : notedProcesses())
        QTRY_VERIFY_WITH_TIMEOUT(kill(pid, 0) != 0, 2000);
    QVERIFY(QDir(dir_.filePath("runtime")).isEmpty());
}

// A sender whose clipboard answers the first request 1.6 s late, after quibrane has given up on
// it, and every other at once: the late answer is not taken for the next text, and the one lost
// is told.
void QuibraneX11Test::clipboardTakenByAnotherProgramIsNeverHeard_data() {
    QTest::addColumn<QStringList>("intruderOptions");
    QTest::addColumn<bool>("heard"); // whether the texts offered again are heard
    QTest::newRow("taken each time") << QStringList() << false;
    QTest::newRow("taken once") << QStringList("--once") << true;
}

// Another program takes the clipboard, with a text of its own, as soon as the sender has put a
// text there (with a time that Qt takes for no later than its own): its text is never taken,
// since the clipboard is not the sender's. The sender offers its text again, once: where the
// other program lets it be, the text is heard. (The speech program may also read a text before
// the other program has taken it.)
void QuibraneX11Test::clipboardTakenByAnotherProgramIsNeverHeard() {
    QFETCH(QStringList, intruderOptions);
    QFETCH(bool, heard);
    const QString logPath = dir_.filePath("spoken.log");
    QVERIFY(startQuibrane({"--log", logPath}));
    QProcess intruder;
    intruder.start(CLIPBOARD_INTRUDER_PATH, intruderOptions << "intruder");
    QVERIFY(intruder.waitForReadyRead(5000));
    QCOMPARE(intruder.readLine(), QByteArray("watching\n"));
    const bool first = send("正解です。\\");
    const bool second = send("間違いです。\\");
    intruder.kill();
    intruder.waitForFinished();
    QVERIFY(send("時計を読んでみよう。\\"));
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList spoken = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!spoken.contains("intruder"), qPrintable(spoken.join(" | ")));
    QCOMPARE(spoken.last(), QString("時計を読んでみよう。\\"));
    if (heard) {
        QVERIFY(first && second);
        QVERIFY(spoken.contains("正解です。\\") && spoken.contains("間違いです。\\"));
    } else if (!first) {
        QVERIFY(QString::fromUtf8(quibrane_.readAllStandardError())
                    .contains("the clipboard was another program's than its sender's"));
    }
}

void QuibraneX11Test::lateClipboardAnswerIsNotTakenForTheNextText() {
    const QString logPath = dir_.filePath("spoken.log");
    QVERIFY(startQuibrane({"--log", logPath}));
    Display* sender = XOpenDisplay(nullptr);
    QVERIFY(sender);
    const auto atom = [sender](const char* name) { return XInternAtom(sender, name, False); };
    const Atom clipboard = atom("CLIPBOARD"), utf8 = atom("UTF8_STRING");
    const Window speechWindow = speech::findClientWindow(sender, "Quibrane");
    const Window own = XCreateSimpleWindow(sender, DefaultRootWindow(sender), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(sender, clipboard, own, CurrentTime);
    QByteArray current;
    std::optional<XSelectionRequestEvent> held;
    QElapsedTimer sinceHeld;
    const auto reply = [&](const XSelectionRequestEvent& request) {
        XChangeProperty(sender, request.requestor, request.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(current.constData()),
                        int(current.size()));
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.property = request.property;
        notify.xselection.time = request.time;
        XSendEvent(sender, request.requestor, False, NoEventMask, &notify);
        XFlush(sender);
    };
    bool first = true;
    long token = 0;
    for (const char* text : {"A", "B", "C", "D", "E"}) {
        current = text;
        XEvent speak{};
        speak.xclient.type = ClientMessage;
        speak.xclient.window = speechWindow;
        speak.xclient.message_type = atom("_QUIBRANE_SPEAK");
        speak.xclient.format = 32;
        speak.xclient.data.l[0] = long(own);
        speak.xclient.data.l[1] = ++token;
        XSendEvent(sender, speechWindow, False, NoEventMask, &speak);
        XFlush(sender);
        QElapsedTimer waited;
        waited.start();
        bool answered = false;
        while (!answered && waited.elapsed() < 2000) {
            if (held && sinceHeld.elapsed() >= 1600) {
                reply(*held);
                held.reset();
            }
            while (XPending(sender)) {
                XEvent event;
                XNextEvent(sender, &event);
                if (event.type == SelectionRequest && first) {
                    first = false;
                    held = event.xselectionrequest;
                    sinceHeld.start();
                } else if (event.type == SelectionRequest) {
                    reply(event.xselectionrequest);
                } else if (event.type == ClientMessage && event.xclient.data.l[1] == token) {
                    answered = true;
                }
            }
            QTest::qWait(5);
        }
    }
    XCloseDisplay(sender);
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("B\nC\nD\nE\n"));
    QVERIFY(QString::fromUtf8(quibrane_.readAllStandardError()).contains("it was lost"));
}

void QuibraneX11Test::emptySoundIsNotPlayed() {
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, {"FAKE_SOUND=none"}));
    QVERIFY(send("正解です。\\"));
    QVERIFY(send("間違いです。\\"));
    QTRY_COMPARE(recorded().filter("espeak-ng").size(), 2);
    QTest::qWait(300);
    QVERIFY(played().isEmpty());
    QCOMPARE(quibrane_.readAllStandardError(), QByteArray());
}

void QuibraneX11Test::eachFailureToldOnceInItsOwnWords_data() {
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("told");
    QTest::newRow("no sound device") << "espeak-ng"
                                     << "no sound device"
                                     << "no sound can be played: no sound server runs, and ALSA's "
                                        "default device: No such file or directory; texts are not "
                                        "heard";
    QTest::newRow("full folder") << "open-jtalk"
                                 << "full"
                                 << "is full; texts are not spoken while it lasts";
    QTest::newRow("read-only folder") << "espeak-ng"
                                      << "read-only"
                                      << ": Read-only file system; texts are not spoken";
}

// Each kind of failure is told in words of its own, once however often it happens; a full or
// read-only folder is a file system of the case's own, in a user and mount namespace.
void QuibraneX11Test::eachFailureToldOnceInItsOwnWords() {
    QFETCH(QString, engine);
    QFETCH(QString, failure);
    QFETCH(QString, told);
    if (engine == "open-jtalk" && !QFileInfo::exists(openJTalkVoice))
        SKIP_WITHOUT_VOICE(QStringLiteral("Open JTalk's voice is not installed"));
    const QStringList arguments = {"--engine", engine};
    if (failure == "no sound device") {
        setAlsaDefault("{ type hw card 31 }");
        QVERIFY(startQuibrane(arguments));
    } else {
        QProcess probe;
        probe.start("unshare", {"-rm", "true"});
        if (!probe.waitForFinished() || probe.exitCode() != 0)
            QSKIP("user and mount namespaces are not available here");
        // A folder of 64 KB holds no sound of Open JTalk's; the stand-in makes the folder
        // read-only once it has written its first sound.
        QStringList environment;
        if (failure == "read-only")
            environment << "FAKE_AFTER=mount -o remount,ro \"$XDG_RUNTIME_DIR\"";
        writeScript("espeak-ng", R"sh(
for argument; do
    [ "$previous" = -f ] && input="$argument"
    [ "$previous" = -w ] && wave="$argument"
    previous="$argument"
done
echo "espeak-ng: $(cat "$input")" >>"$RECORD"
echo "a sound" >"$wave"
exec 2>/dev/null # a file open for writing would keep the folder from becoming read-only
eval "${FAKE_AFTER:-}"
)sh");
        QVERIFY(startQuibrane(arguments, environment,
                              {"unshare", "-rm", "sh", "-c",
                               "mount -t tmpfs -o size=64k tmpfs \"$XDG_RUNTIME_DIR\" && "
                               "exec \"$0\" \"$@\""}));
    }
    for (const char* text : {"正解です。\\", "間違いです。\\", "04時\\", "05時\\"}) {
        QVERIFY(send(text));
        QTest::qWait(200);
    }
    QTest::qWait(500);
    const QString said = QString::fromUtf8(quibrane_.readAllStandardError());
    QVERIFY2(said.count('\n') == 1 && said.contains(told), qPrintable(said));
    QCOMPARE(quibrane_.state(), QProcess::Running);
}

// The speech program's folder moved away and a link to another put in its place: nothing is
// written through the link, and that is told once.
void QuibraneX11Test::replacedFolderIsNotWrittenThrough() {
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}));
    const QDir work = workFolder();
    QVERIFY(work.exists());
    QVERIFY(QDir().mkpath(dir_.filePath("elsewhere")));
    QVERIFY(QDir().rename(work.path(), dir_.filePath("moved")));
    QVERIFY(QFile::link(dir_.filePath("elsewhere"), work.path()));
    for (const char* text : {"正解です。\\", "間違いです。\\"})
        QVERIFY(send(text));
    QTest::qWait(300);
    QVERIFY(QDir(dir_.filePath("elsewhere")).isEmpty());
    QVERIFY(recorded().isEmpty());
    const QString said = QString::fromUtf8(quibrane_.readAllStandardError());
    QVERIFY2(said.count('\n') == 1 && said.contains("something else stands in its place"),
             qPrintable(said));
}

void QuibraneX11Test::unusableRuntimeFolderGivesWayToTemporaryFolder_data() {
    QTest::addColumn<bool>("readOnly"); // or a file in place of the folder
    QTest::newRow("read-only") << true;
    QTest::newRow("not a folder") << false;
}

// XDG_RUNTIME_DIR cannot hold the speech program's folder: it makes it in TMPDIR, and speaks.
void QuibraneX11Test::unusableRuntimeFolderGivesWayToTemporaryFolder() {
    QFETCH(bool, readOnly);
    const QString temporary = dir_.filePath("tmp");
    QVERIFY(QDir().mkpath(temporary));
    QStringList environment = {"TMPDIR=" + temporary};
    QStringList wrapper;
    if (readOnly) {
        QProcess probe;
        probe.start("unshare", {"-rm", "true"});
        if (!probe.waitForFinished() || probe.exitCode() != 0)
            QSKIP("user and mount namespaces are not available here");
        wrapper = QStringList{"unshare", "-rm", "sh", "-c",
                              "mount -t tmpfs -o ro tmpfs \"$XDG_RUNTIME_DIR\" && "
                              "exec \"$0\" \"$@\""};
    } else {
        QFile file(dir_.filePath("runtime-file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        environment << "XDG_RUNTIME_DIR=" + file.fileName();
    }
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}, environment, wrapper));
    QVERIFY(send("正解です。\\"));
    QTRY_VERIFY(recorded().contains("espeak-ng: せいかいです。"));
    const QStringList folders = QDir(temporary).entryList({"quibrane-*"}, QDir::Dirs);
    QCOMPARE(folders.size(), 1);
}

// Folders left by speech programs that no longer run go; those of running ones, and any other,
// stay.
void QuibraneX11Test::foldersOfEndedSpeechProgramsRemovedAtStart() {
    QProcess ended;
    ended.start("true");
    QVERIFY(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QDir runtime(dir_.filePath("runtime"));
    const QString left = QString("quibrane-%1-AbCdEf").arg(endedPid);
    const QString running = QString("quibrane-%1-GhIjKl").arg(QCoreApplication::applicationPid());
    for (const QString& folder : {left, running, QString("quibrane-notes")})
        QVERIFY(runtime.mkpath(folder + "/inside"));
    QFile sound(runtime.filePath(left + "/0-speech.wav"));
    QVERIFY(sound.open(QIODevice::WriteOnly));
    sound.close();
    QVERIFY(QFile::link(dir_.filePath("record"), runtime.filePath(left + "/0-text.txt")));
    QVERIFY(startQuibrane({"--engine", "espeak-ng"}));
    QVERIFY(!runtime.exists(left));
    QVERIFY(runtime.exists(running));
    QVERIFY(runtime.exists("quibrane-notes"));
}

QTEST_MAIN(QuibraneX11Test)
#include "tst_quibrane_x11.moc"
