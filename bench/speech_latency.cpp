// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// How soon the pupil hears what ミルトカ says: the real window and the real speech program on an
// X server, playing through ALSA's default device, which is here a stand-in (ALSA's file device,
// in a configuration of the benchmark's own) that notes when the first sample of a sound reaches
// it and keeps the sound. For each engine: from a click on よむ to that first sample, and to the
// first sample above −40 dBFS of the sound; in the walk-through after a wrong answer,
// from each sentence's handing over to its first such sample, when it is heard for the first
// time and again. Beside them the floor: the
// engine's own synthesis of the same text, run alone. Medians.
// Usage: bench_speech_latency [RUNS]   (20 unless given; the walk-through runs a quarter as often)
#include "app/mainwindow.h"
#include "app/toolkitsetup.h"
#include "scriptedrandom.h"
#include "speech/x11speechplatform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using Clock = std::chrono::system_clock;

double secondsNow() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds from the start of 16-bit mono samples to the first above −40 dBFS.
std::optional<double> firstSound(const QByteArray& samples, int rate) {
    for (qsizetype at = 0; at + 1 < samples.size(); at += 2)
        if (std::abs(int(qint16(quint8(samples[at]) | quint8(samples[at + 1]) << 8))) > 328)
            return double(at / 2) / rate;
    return std::nullopt;
}

// Hands each text to the X11 bridge and notes when, and what.
class NotingPlatform : public speech::SpeechPlatform {
public:
    speech::WindowHandle findWindow(const std::u16string& title) override {
        return x11_.findWindow(title);
    }
    bool setClipboardText(const std::u16string& text) override {
        text_ = QString::fromStdU16String(text);
        return x11_.setClipboardText(text);
    }
    void notify(speech::WindowHandle window) override {
        if (!text_.isEmpty())
            handedOver.push_back({text_, secondsNow()});
        x11_.notify(window);
    }
    bool activateWindow(const std::u16string& title) override { return x11_.activateWindow(title); }

    std::vector<std::pair<QString, double>> handedOver;

private:
    speech::X11SpeechPlatform x11_;
    QString text_;
};

class Stand {
public:
    Stand() {
        QDir(dir_.path()).mkpath("runtime");
        // The time the first byte comes, then the sound, kept under the number of its line. A
        // device opened and given no sound (the speech program checks the output as it starts)
        // notes nothing.
        QFile script(dir_.filePath("device"));
        script.open(QIODevice::WriteOnly);
        // (The first byte is read by the shell itself, which takes one byte from a pipe: a zero
        // byte ends the read empty.)
        script.write("#!/bin/bash\nexport LC_ALL=C\n"
                     "IFS= read -r -d '' -n 1 first || exit 0\nstart=$EPOCHREALTIME\n"
                     "sound=\"$RECORD.$$.raw\"\n"
                     "if [ -n \"$first\" ]; then printf %s \"$first\"; else printf '\\0'; fi "
                     ">\"$sound\"\n"
                     "n=$(wc -l <\"$RECORD\" 2>/dev/null || echo 0)\n"
                     "cat >>\"$sound\"\nmv \"$sound\" \"$RECORD.$n.raw\"\n"
                     "echo \"$start\" >>\"$RECORD\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile configuration(dir_.filePath("alsa.conf"));
        configuration.open(QIODevice::WriteOnly);
        configuration.write("pcm.!default { type file slave.pcm { type null } file \"|exec " +
                            script.fileName().toLocal8Bit() + "\" format raw }\n");
    }

    bool startSpeech(const QString& program, const QString& engine) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        env.insert("ALSA_CONFIG_PATH", dir_.filePath("alsa.conf"));
        env.remove("PULSE_SERVER");
        env.insert("RECORD", record());
        speech_.setProcessEnvironment(env);
        speech_.start(program, {"--engine", engine});
        rate_ = engine == "open-jtalk" ? 48000 : 22050; // as the engines make their sounds
        return speech_.waitForStarted() && QTest::qWaitFor([] {
                   speech::X11SpeechPlatform probe;
                   return probe.findWindow(u"Quibrane") != 0;
               });
    }
    void stopSpeech() {
        speech_.terminate();
        speech_.waitForFinished();
        QFile::remove(record());
    }

    // When the first sample of each sound came to the device, and when its first sound was due.
    struct Played {
        double start;
        double firstSound;
    };
    std::vector<Played> played() const {
        std::vector<Played> all;
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly))
            return all;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
            const double start = lines[n].toDouble();
            QFile sound(record() + QStringLiteral(".%1.raw").arg(n));
            sound.open(QIODevice::ReadOnly);
            all.push_back({start, start + firstSound(sound.readAll(), rate_).value_or(0)});
        }
        return all;
    }
    bool awaitPlayed(std::size_t count) const {
        return QTest::qWaitFor([&] { return played().size() >= count; }, 10'000);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QString record() const { return dir_.filePath("record"); }

    QTemporaryDir dir_;
    QProcess speech_;
    int rate_ = 0;
};

struct ReadingFigures {
    double toDevice, toSound;
};

ReadingFigures readAloud(Stand& stand, int runs) {
    MainWindow window([] { return QStringLiteral("07:05:00"); });
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    std::vector<double> toDevice, toSound;
    for (int run = 0; run < runs; ++run) {
        window.controls().minuteBox->setText(QString::number(run % 60));
        const std::size_t before = stand.played().size();
        const double click = secondsNow();
        window.controls().readButton->click();
        if (!stand.awaitPlayed(before + 1))
            break;
        const auto played = stand.played()[before];
        toDevice.push_back(played.start - click);
        toSound.push_back(played.firstSound - click);
        QTest::qWait(1500); // heard to the end
    }
    return {median(toDevice), median(toSound)};
}

// One wrong answer and its walk-through, then the next question: each sentence's delay.
std::vector<std::pair<QString, std::vector<double>>> walkThrough(Stand& stand, int runs) {
    std::vector<std::pair<QString, std::vector<double>>> delays;
    for (int run = 0; run < runs; ++run) {
        auto random = std::make_unique<ScriptedRandom>();
        random->values = {hourDraw(3), 0.0, hourDraw(5), 0.0};
        auto noting = std::make_unique<NotingPlatform>();
        NotingPlatform* handed = noting.get();
        MainWindow window([] { return QStringLiteral("07:05:00"); }, std::move(noting),
                          std::move(random));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            break;
        window.controls().animationAction->trigger();
        window.controls().modeOptions[2]->click();
        const std::size_t before = stand.played().size();
        QPushButton* quiz = window.controls().quizButton;
        quiz->click();                                  // はじめる: 時計を…
        window.controls().answerHourBox->setText("04"); // wrong
        QTest::qWait(1500);
        quiz->click(); // かいとう: 間違いです
        QTest::qWait(1500);
        quiz->click(); // せつめい: the walk-through, with its pauses
        quiz->click(); // つぎ: 時計を…
        const std::size_t sentences = handed->handedOver.size();
        if (!stand.awaitPlayed(before + sentences))
            break;
        QTest::qWait(1500);
        const auto played = stand.played();
        for (std::size_t i = 0; i < sentences; ++i) {
            const auto& [text, at] = handed->handedOver[i];
            if (delays.size() <= i)
                delays.push_back({text, {}});
            delays[i].second.push_back(played[before + i].firstSound - at);
        }
    }
    return delays;
}

// The engine alone, making the sound of the same text.
double synthesisAlone(const QString& engine, const Stand& stand, int runs) {
    QFile input(stand.path("floor.txt"));
    input.open(QIODevice::WriteOnly);
    input.write(engine == "open-jtalk" ? "7時　5分\n" : "しちじ　ごふん\n");
    input.close();
    const QString wave = stand.path("floor.wav");
    const QStringList arguments = engine == "open-jtalk"
                                      ? QStringList{"-x",
                                                    "/var/lib/mecab/dic/open-jtalk/naist-jdic",
                                                    "-m",
                                                    "/usr/share/hts-voice/nitech-jp-atr503-m001/"
                                                    "nitech_jp_atr503_m001.htsvoice",
                                                    "-ow",
                                                    wave,
                                                    input.fileName()}
                                      : QStringList{"-v", "ja", "-w", wave, "-f", input.fileName()};
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(engine == "open-jtalk" ? "open_jtalk" : "espeak-ng", arguments);
        process.waitForFinished();
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return median(times);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpToolkit(app);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("speech latency, medians of %d (the walk-through %d); ms\n", runs,
                std::max(1, runs / 4));
    std::printf("%-12s %-28s %8s %8s %6s\n", "engine", "figure", "floor", "miltoka", "ratio");

    const bool openJTalk =
        QFile::exists("/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice");
    for (const QString engine : {"open-jtalk", "espeak-ng"}) {
        if (engine == "open-jtalk" && !openJTalk) {
            std::printf("%-12s not installed\n", qPrintable(engine));
            continue;
        }
        Stand stand;
        if (!stand.startSpeech(QStringLiteral(QUIBRANE_PATH), engine)) {
            std::printf("%-12s the speech program did not start\n", qPrintable(engine));
            continue;
        }
        const double floor = synthesisAlone(engine, stand, runs) * 1000;
        const ReadingFigures reading = readAloud(stand, runs);
        const auto row = [&](const char* figure, double value) {
            std::printf("%-12s %-28s %8.0f %8.0f %6.2f\n", qPrintable(engine), figure, floor,
                        value * 1000, value * 1000 / floor);
        };
        row("click to first sample", reading.toDevice);
        row("click to first sound", reading.toSound);
        if (engine == "open-jtalk")
            for (const auto& [text, delays] : walkThrough(stand, std::max(1, runs / 4)))
                std::printf("%-12s %-28s %8s %8.0f   first heard: %.0f\n", "",
                            qPrintable("walk-through " + text.left(6)), "", median(delays) * 1000,
                            delays.front() * 1000);
        stand.stopSpeech();
    }
    return 0;
}
