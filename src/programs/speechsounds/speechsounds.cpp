// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the sounds of everything ミルトカ says, for the browser build, which has no speech
// program beside it: with the speech program's own Open JTalk and texts, so that each sounds as
// on the desktop, with the silence before the voice cut away. Writes one WAV file per text into
// the folder, and index.json, which names the file of each text (as .mp3, which the build makes
// of them).
// Usage: speechsounds FOLDER
#include "quiz/sentences.h"
#include "speech/readaloud.h"

#include "engines.h"
#include "openjtalk.h"
#include "texts.h"
#include "wavetrim.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Every text the program speaks: the quiz's sentences and the reading of each time the boxes
// can show, 1:00 to 12:59.
std::vector<std::u16string> spokenTexts() {
    std::vector<std::u16string> texts(std::begin(quiz::sentences::all),
                                      std::end(quiz::sentences::all));
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).toStdU16String();
    };
    for (int hour = 1; hour <= 12; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            texts.push_back(speech::timePhrase(twoDigits(hour), twoDigits(minute), minute == 0));
    return texts;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: speechsounds FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const quibrane::VoiceSettings settings;
    quibrane::OpenJTalk openJTalk;
    if (!folder.mkpath(QStringLiteral(".")) ||
        !openJTalk.load(settings.dictionary, settings.voice)) {
        std::fprintf(stderr, "speechsounds: no folder %s, or no Open JTalk dictionary and voice\n",
                     argv[1]);
        return 1;
    }
    QJsonObject index;
    int number = 0;
    for (const std::u16string& text : spokenTexts()) {
        const std::string utf8 = QString::fromStdU16String(text).toStdString();
        // A page's sound starts later than the desktop's anyway: none of its own silence
        // comes before it.
        const std::string sound =
            quibrane::trimSilence(openJTalk.synthesise(quibrane::openJTalkText(utf8)),
                                  std::chrono::milliseconds(0), std::chrono::milliseconds(150));
        const QString name = QStringLiteral("%1").arg(++number, 3, 10, QLatin1Char('0'));
        QFile file(folder.filePath(name + QStringLiteral(".wav")));
        if (sound.empty() || !file.open(QIODevice::WriteOnly) ||
            file.write(sound.data(), qint64(sound.size())) != qint64(sound.size())) {
            std::fprintf(stderr, "speechsounds: no sound for %s\n", utf8.c_str());
            return 1;
        }
        index.insert(QString::fromStdU16String(text), name + QStringLiteral(".mp3"));
    }
    QFile indexFile(folder.filePath(QStringLiteral("index.json")));
    if (!indexFile.open(QIODevice::WriteOnly) ||
        indexFile.write(QJsonDocument(index).toJson(QJsonDocument::Compact)) < 0)
        return 1;
    return 0;
}
