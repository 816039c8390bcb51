// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "expectedvoice.h"

#include "engines.h"
#include "openjtalk.h"
#include "readings.h"
#include "speechqueue.h"
#include "texts.h"
#include "wavetrim.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <numeric>

using quibrane::Engine;

// The speech program's side: what it makes of each text it is handed.
class QuibraneTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void readings_data();
    void readings();
    void engineInputs_data();
    void engineInputs();
    void textNeverOnCommandLine_data();
    void textNeverOnCommandLine();
    void newerTimeReadingReplacesPendingOne();
    void overlongTextCutAtSentenceEnd_data();
    void overlongTextCutAtSentenceEnd();
    void queueKeepsTheNewestTexts();
    void silenceTrimmed_data();
    void silenceTrimmed();
    void openJTalkSaysWhatItsProgramSays_data();
    void openJTalkSaysWhatItsProgramSays();
    void malformedUtf8Mended_data();
    void malformedUtf8Mended();
    void openJTalkTakesMalformedTexts_data();
    void openJTalkTakesMalformedTexts();
    void openJTalkSaysAMinuteAtMost();
    void soundCutToLength();
};

namespace {

// A 16-bit PCM WAV file: `channels` channels at `rate`, silent but for a tone of the given
// amplitude from `soundStart` to `soundEnd` seconds, `length` seconds in all.
std::string wave(int rate, int channels, double length, double soundStart, double soundEnd,
                 int amplitude) {
    // The length is cut to whole frames: 1.5 s at 22050 Hz is 33075 frames.
    const int frames = int(length * rate);
    QByteArray data;
    for (int frame = 0; frame < frames; ++frame) {
        const double t = double(frame) / rate;
        // The end is left out, so a tone from 0.4 to 1.0 s lasts 0.6 s.
        const bool sounding = t >= soundStart && t < soundEnd;
        // A 440 Hz sine. Its sample is written once per channel below, so the channels are alike.
        const auto sample = qint16(sounding ? amplitude * std::sin(2 * M_PI * 440 * t) : 0);
        for (int channel = 0; channel < channels; ++channel) {
            char bytes[2];
            qToLittleEndian(sample, bytes);
            data.append(bytes, 2);
        }
    }
    // The four dots hold the place of the RIFF size, which is known only when the file is complete
    // and is filled in at the end.
    QByteArray file("RIFF....WAVEfmt ");
    const auto append32 = [&file](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        file.append(bytes, 4);
    };
    const auto append16 = [&file](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        file.append(bytes, 2);
    };
    // The fmt chunk: its length of 16 bytes, format 1 for PCM, channels, frames per second, bytes
    // per second, bytes per frame and bits per sample. The order and widths are fixed by the WAV
    // format.
    append32(16);
    append16(1);
    append16(quint16(channels));
    append32(quint32(rate));
    append32(quint32(rate * channels * 2));
    append16(quint16(channels * 2));
    append16(16);
    // A small extra chunk before the data moves the first sample from byte 44 to byte 56. Code
    // that counts on a 44-byte header, rather than looking for the data chunk, fails on these
    // files.
    file.append("LIST");
    append32(4);
    file.append("INFO");
    file.append("data");
    append32(quint32(data.size()));
    file.append(data);
    // The RIFF size leaves out the eight bytes of the name "RIFF" and of the size itself.
    qToLittleEndian(quint32(file.size() - 8), file.data() + 4);
    return file.toStdString();
}

// Seconds of sound in a file made by wave(), read from its data chunk's size.
double seconds(const std::string& file, int rate, int channels) {
    // The size stands in the four bytes after the chunk's name. Divided by bytes per second it
    // gives the time: 96000 bytes at 48 kHz mono are 1 s. The file must have a data chunk, as this
    // is not checked.
    const std::size_t data = file.find("data");
    return qFromLittleEndian<quint32>(file.data() + data + 4) / double(rate * channels * 2);
}

// The samples of a 16-bit mono WAV file as Open JTalk writes it.
std::vector<qint16> samples(const std::string& file) {
    const std::size_t data = file.find("data");
    std::vector<qint16> result;
    // Samples start after the chunk's name and size, eight bytes, and run to the end of the file.
    // Without a data chunk, as in an empty sound, the result is empty; an odd last byte is left
    // out.
    for (std::size_t at = data + 8; data != std::string::npos && at + 1 < file.size(); at += 2)
        result.push_back(qFromLittleEndian<qint16>(file.data() + at));
    return result;
}

// How alike two sounds' loudness runs, 10 ms by 10 ms at 48 kHz: 1 for the same rhythm.
double envelopeCorrelation(const std::vector<qint16>& a, const std::vector<qint16>& b) {
    const auto envelope = [](const std::vector<qint16>& sound) {
        std::vector<double> levels;
        // 480 samples are 10 ms at 48 kHz. A last stretch shorter than that is dropped.
        for (std::size_t start = 0; start + 480 <= sound.size(); start += 480) {
            double energy = 0;
            for (std::size_t i = start; i < start + 480; ++i)
                energy += double(sound[i]) * sound[i];
            // The root of the mean square: the loudness of these 10 ms, whatever the wave's phase.
            levels.push_back(std::sqrt(energy / 480));
        }
        return levels;
    };
    std::vector<double> x = envelope(a), y = envelope(b);
    // The two sounds may differ a little in length, so only the stretch they share is compared,
    // and the means are taken over that stretch too.
    const std::size_t n = std::min(x.size(), y.size());
    const auto mean = [n](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.begin() + long(n), 0.0) / double(n);
    };
    const double mx = mean(x), my = mean(y);
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        xy += (x[i] - mx) * (y[i] - my);
        xx += (x[i] - mx) * (x[i] - mx);
        yy += (y[i] - my) * (y[i] - my);
    }
    // The correlation coefficient of the two loudness curves. Both means and both spreads cancel
    // out, so a sound that is merely louder throughout still gives 1.
    return xy / std::sqrt(xx * yy);
}

long peakResidentKiB() {
    rusage usage{};
    // On Linux ru_maxrss is in KiB. It is the highest use so far and does not fall when memory is
    // freed, so a difference between two readings shows how far the peak was pushed up in between.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// However many texts come while one is spoken, at most the queue's capacity wait, the newest.
void QuibraneTest::queueKeepsTheNewestTexts() {
    quibrane::SpeechQueue queue;
    // These texts are not time readings, so none takes the place of another and the capacity alone
    // limits the queue. The digit added below tells them apart.
    const std::string sentence(999, 'a');
    int dropped = 0;
    for (int i = 0; i < 10'000; ++i)
        dropped += queue.add(sentence + std::to_string(i % 10) + "。");
    QCOMPARE(queue.size(), quibrane::SpeechQueue::capacity);
    QCOMPARE(dropped, 10'000 - int(quibrane::SpeechQueue::capacity));
    // With 32 places, the texts numbered 9968 to 9999 are left. The oldest of them comes out first
    // and ends in 9968 % 10, which is 8.
    QCOMPARE(*queue.take(), sentence + std::to_string((10'000 - 32) % 10) + "。");
}

void QuibraneTest::silenceTrimmed_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("soundStart");
    QTest::addColumn<double>("soundEnd");
    QTest::addColumn<int>("amplitude");
    // The tone's length plus the silence left around it, 0.05 s before and 0.15 s after: 0.6 s of
    // tone gives 0.8 s.
    QTest::addColumn<double>("kept"); // seconds, or -1 for the file as it was
    // As Open JTalk writes them: about 0.4 s of silence before, 0.55 s after.
    QTest::newRow("Open JTalk's silences") << 48000 << 1 << 0.4 << 1.0 << 8000 << 0.6 + 0.05 + 0.15;
    QTest::newRow("stereo") << 22050 << 2 << 0.3 << 0.8 << 8000 << 0.5 + 0.05 + 0.15;
    // There is only 0.02 s before the tone and 0.05 s after it, less than may be kept, so nothing
    // is cut and no silence is added: the sum is the whole 1.5 s.
    QTest::newRow("less silence than kept")
        << 22050 << 1 << 0.02 << 1.45 << 8000 << 0.02 + 1.43 + 0.05;
    // −40 dBFS is a hundredth of full scale, about 328 in 16 bits. A tone of amplitude 300 stays
    // below it, so no sound is found and the file comes back as it was.
    QTest::newRow("below −40 dBFS is silence") << 48000 << 1 << 0.4 << 1.0 << 300 << -1.0;
    // The tone would last beyond the file's end, so the whole 1.5 s is sound.
    QTest::newRow("all sound") << 48000 << 1 << 0.0 << 2.0 << 8000 << 1.5;
}

void QuibraneTest::silenceTrimmed() {
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(double, soundStart);
    QFETCH(double, soundEnd);
    QFETCH(int, amplitude);
    QFETCH(double, kept);
    using namespace std::chrono_literals;
    const std::string original = wave(rate, channels, 1.5, soundStart, soundEnd, amplitude);
    const std::string trimmed = quibrane::trimSilence(original, 50ms, 150ms);
    // A negative value stands for a file that must come back byte for byte.
    if (kept < 0) {
        QCOMPARE(trimmed, original);
        return;
    }
    // A sine begins and ends near zero, so the edge found may lie some samples inside the tone; 5
    // ms leaves room for that.
    QVERIFY2(std::abs(seconds(trimmed, rate, channels) - kept) < 0.005,
             qPrintable(QString::number(seconds(trimmed, rate, channels))));
    // The file must end where its data chunk says: the header up to the first sample, then whole
    // frames of two bytes per channel, and nothing after them.
    QCOMPARE(trimmed.size(),
             trimmed.find("data") + 8 +
                 std::size_t(std::lround(seconds(trimmed, rate, channels) * rate)) * channels * 2);
    // The RIFF size has to be written anew as well, since the file has become shorter.
    QCOMPARE(qFromLittleEndian<quint32>(trimmed.data() + 4), quint32(trimmed.size() - 8));
}

void QuibraneTest::openJTalkSaysWhatItsProgramSays_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("the time") << "7時　5分";
    QTest::newRow("the hour") << "12時";
    QTest::newRow("a sentence") << "短い針を注目してください。";
    QTest::newRow("right") << "正解です。";
    // A text without a word in it. For this the program may write no sound at all, and quibrane
    // then has to give none either.
    QTest::newRow("nothing to say") << "。";
}

// Held in quibrane, Open JTalk says a text as its own program does: the same sounds, as long and
// in the same rhythm, once the silence around them is cut. Only the long pauses before and after
// are not made.
void QuibraneTest::openJTalkSaysWhatItsProgramSays() {
    QFETCH(QString, text);
    const quibrane::VoiceSettings settings;
    const QString program = QStandardPaths::findExecutable("open_jtalk");
    // The comparison needs both the voice file and the program itself, so a machine that lacks one
    // of them skips the test.
    if (!QFile::exists(QString::fromStdString(settings.voice)) || program.isEmpty())
        SKIP_WITHOUT_VOICE(
            QStringLiteral("Open JTalk, its dictionary or its voice is not installed"));
    quibrane::OpenJTalk openJTalk;
    QVERIFY(openJTalk.load(settings.dictionary, settings.voice));
    const std::string ours = openJTalk.synthesise(text.toStdString());

    QTemporaryDir dir;
    QFile input(dir.filePath("text.txt"));
    QVERIFY(input.open(QIODevice::WriteOnly));
    // The program reads its text from a file. The file is closed before the program starts, so
    // that the bytes are no longer in QFile's buffer.
    input.write(text.toUtf8() + '\n');
    input.close();
    QProcess openJTalkProgram;
    // -x names the dictionary, -m the voice and -ow the sound file to write. Both sides get the
    // same dictionary and voice, as otherwise the sounds could not be compared.
    openJTalkProgram.start(program, {"-x", QString::fromStdString(settings.dictionary), "-m",
                                     QString::fromStdString(settings.voice), "-ow",
                                     dir.filePath("speech.wav"), input.fileName()});
    QVERIFY(openJTalkProgram.waitForFinished());
    QFile sound(dir.filePath("speech.wav"));
    QVERIFY(sound.open(QIODevice::ReadOnly));
    const std::string theirs = sound.readAll().toStdString();
    // No sound from the program: there is nothing to measure, and going on would compare empty
    // lists.
    if (theirs.empty()) {
        QVERIFY(ours.empty());
        return;
    }

    using namespace std::chrono_literals;
    // With no silence kept on either side, what is left is the speech alone, so the different
    // pauses do not shift one rhythm against the other.
    const std::vector<qint16> ourSpeech = samples(quibrane::trimSilence(ours, 0ms, 0ms));
    const std::vector<qint16> theirSpeech = samples(quibrane::trimSilence(theirs, 0ms, 0ms));
    const double rate = 48000;
    // The lengths may differ by 0.02 s, which is 960 samples at this rate. The rhythm check below
    // needs this first, since it compares only the stretch both sounds share.
    QVERIFY2(
        std::abs(double(ourSpeech.size()) - double(theirSpeech.size())) < 0.02 * rate,
        qPrintable(QString("%1 and %2 samples").arg(ourSpeech.size()).arg(theirSpeech.size())));
    const double likeness = envelopeCorrelation(ourSpeech, theirSpeech);
    QVERIFY2(likeness > 0.95, qPrintable(QString::number(likeness)));
    // 0.1 s of pause is made before the speech and 0.2 s after, where the program makes about a
    // second; the quiet ends of the first and last sounds come on top.
    const double around = double(samples(ours).size() - ourSpeech.size()) / rate;
    // What trimming took away, in seconds: the pauses before and after the speech.
    const double aroundTheirs = double(samples(theirs).size() - theirSpeech.size()) / rate;
    QVERIFY2(around < 0.5 && aroundTheirs > 0.8,
             qPrintable(QString("%1 s and the program's %2 s").arg(around).arg(aroundTheirs)));
}

// Texts whose bytes are not all whole UTF-8 characters, and what is left of them.
void QuibraneTest::malformedUtf8Mended_data() {
    // Bytes that are not part of a whole, valid character are dropped and nothing is put in their
    // place; the text around them stays. The second column is what remains.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("mended");
    QTest::newRow("cut-off lead byte at the end") << QByteArray("abc\xf0") << QByteArray("abc");
    QTest::newRow("cut-off sequence at the end") << QByteArray("時\xe8\xa8") << QByteArray("時");
    QTest::newRow("leads beyond U+10FFFF only") << QByteArray(997, '\xf7') << QByteArray();
    QTest::newRow("cut-off sequence inside") << QByteArray("\xe6\x99正解") << QByteArray("正解");
    QTest::newRow("stray continuation bytes") << QByteArray("\x80\xbfあ\x80") << QByteArray("あ");
    // "/" written in two bytes and then in three, where one is enough; UTF-8 forbids such forms.
    // The literal is split because a "b" straight after \xaf would be read as part of the escape.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf\xe0\x80\xaf"
                                                  "b")
                                    << QByteArray("ab");
    // These three bytes would be U+D800, half of a UTF-16 pair, which is no character of its own.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80x") << QByteArray("x");
    // By its pattern this is U+110000, one past the last character there is.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80y") << QByteArray("y");
    // The length is given because the constructor would otherwise stop at the NUL. NUL is valid
    // UTF-8 but is dropped as well.
    QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QByteArray("ab");
    // In UTF-8 the two Latin-1 letters are lead bytes of three-byte characters. What follows does
    // not continue them, so only they go and the next character is kept.
    QTest::newRow("Latin-1") << QByteArray("caf\xe9 na\xefve") << QByteArray("caf nave");
    // Characters of one, two, three and four bytes and, last, U+10FFFF, the highest there is. None
    // of them may be touched.
    QTest::newRow("whole characters of every length")
        << QByteArray("a\xc3\xa9時\xf0\x9f\x95\x90\xf4\x8f\xbf\xbf")
        << QByteArray("a\xc3\xa9時\xf0\x9f\x95\x90\xf4\x8f\xbf\xbf");
}

void QuibraneTest::malformedUtf8Mended() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, mended);
    QCOMPARE(QByteArray::fromStdString(quibrane::wellFormedUtf8(text.toStdString())), mended);
}

void QuibraneTest::openJTalkTakesMalformedTexts_data() {
    // The same table, so that a row added there is also spoken here.
    malformedUtf8Mended_data();
}

// The same texts through the real synthesis (under the sanitizers, its C code too): each says
// what is left of it.
void QuibraneTest::openJTalkTakesMalformedTexts() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, mended);
    const quibrane::VoiceSettings settings;
    if (!QFile::exists(QString::fromStdString(settings.voice)))
        SKIP_WITHOUT_VOICE(QStringLiteral("Open JTalk's voice is not installed"));
    quibrane::OpenJTalk openJTalk;
    QVERIFY(openJTalk.load(settings.dictionary, settings.voice));
    // Both texts go through the same loaded voice, and the two sounds must be equal byte for byte.
    // For a text with nothing left this compares with an empty one.
    QCOMPARE(openJTalk.synthesise(text.toStdString()), openJTalk.synthesise(mended.toStdString()));
}

// However long the text, its speech ends within a minute, its closing pause kept; a short one is
// not cut.
void QuibraneTest::openJTalkSaysAMinuteAtMost() {
    using namespace std::chrono_literals;
    const quibrane::VoiceSettings settings;
    if (!QFile::exists(QString::fromStdString(settings.voice)))
        SKIP_WITHOUT_VOICE(QStringLiteral("Open JTalk's voice is not installed"));
    quibrane::OpenJTalk openJTalk;
    QVERIFY(openJTalk.load(settings.dictionary, settings.voice));
    // Starts as true so that the check after the short text shows that synthesise() itself sets it
    // to false.
    bool cut = true;
    QVERIFY(!openJTalk.synthesise("正解です。", &cut).empty());
    QVERIFY(!cut);
    // Read after a first synthesis, so the dictionary, the voice and what a short text needs are
    // already in the peak and only the long text's share is measured.
    const long peakBefore = peakResidentKiB();
    const std::string sound = openJTalk.synthesise(std::string(1000, 'a'), &cut);
    QVERIFY(cut);
#ifndef __SANITIZE_ADDRESS__ // whose quarantine keeps freed memory
    // A minute of speech is made a part at a time: the sound itself and a few seconds'
    // parameters.
    QVERIFY2(peakResidentKiB() - peakBefore < 25 * 1024,
             qPrintable(QString("%1 → %2 kB").arg(peakBefore).arg(peakResidentKiB())));
#endif
    const auto length = quibrane::soundLength(sound);
    QVERIFY(length);
    // The speech may end up to 5 s before the limit, but no earlier: a cut far too soon would fail
    // as well.
    QVERIFY2(*length <= quibrane::longestSpeech && *length > quibrane::longestSpeech - 5s,
             qPrintable(QString::number(length->count())));
    const std::vector<qint16> end = samples(sound);
    // The last 4800 samples, 0.1 s at 48 kHz, must stay below a hundredth of full scale. That is
    // the closing pause; a cut in the middle of a word would leave louder samples there.
    QVERIFY(std::all_of(end.end() - 4800, end.end(), [](qint16 s) { return std::abs(s) < 328; }));
}

// A sound is cut to its first part, its header's sizes written anew.
void QuibraneTest::soundCutToLength() {
    using namespace std::chrono_literals;
    const std::string sound = wave(22050, 2, 3.0, 0.0, 3.0, 8000);
    QCOMPARE(quibrane::soundLength(sound), std::optional(3000ms));
    const std::string cut = quibrane::cutToLength(sound, 1200ms);
    // 1200 ms at 22050 Hz are exactly 26460 frames, so the length can be compared without a
    // tolerance.
    QCOMPARE(quibrane::soundLength(cut), std::optional(1200ms));
    const std::size_t header = sound.find("data") + 8;
    // The samples that are kept must be the sound's first ones, unchanged. The same offset serves
    // for both files because the header keeps its length.
    QCOMPARE(cut.substr(header), sound.substr(header, cut.size() - header));
    QCOMPARE(qFromLittleEndian<quint32>(cut.data() + 4), quint32(cut.size() - 8));
    // A limit longer than the sound changes nothing.
    QCOMPARE(quibrane::cutToLength(sound, 5s), sound);
    // What is not a WAV file has no length, and cutToLength() hands it back as it is.
    QCOMPARE(quibrane::soundLength("not a sound"), std::nullopt);
    QCOMPARE(quibrane::cutToLength("not a sound", 1s), "not a sound");
}

// A text arrives with a backslash at its end, which the reading leaves out. The reading is in kana
// with blanks between the words, and numbers lose their leading zeros.
void QuibraneTest::readings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QTest::newRow("prompt") << "時計を読んでみよう。\\"
                            << "とけいを よんで みよう。";
    QTest::newRow("right") << "正解です。\\"
                           << "せいかいです。";
    QTest::newRow("wrong") << "間違いです。\\"
                           << "まちがいです。";
    QTest::newRow("short hand") << "短い針を注目してください。\\"
                                << "みじかい はりを ちゅうもく してください。";
    QTest::newRow("long hand") << "長い針を注目してください。\\"
                               << "ながい はりを ちゅうもく してください。";
    QTest::newRow("empty") << ""
                           << "";
    // 4, 7 and 9 have readings of their own before 時: よじ, しちじ and くじ, where the bare digits would
    // give other sounds.
    QTest::newRow("4 o'clock") << "04時\\"
                               << "よじ";
    QTest::newRow("7 o'clock, not ぜろなな") << "07時\\"
                                             << "しちじ";
    QTest::newRow("9 o'clock") << "09時\\"
                               << "くじ";
    QTest::newRow("12 o'clock") << "12時\\"
                                << "じゅうにじ";
    // The word for minutes changes with the digit before it: いっぷん, さんぷん, ろっぷん, はっぷん and じゅっぷん, but
    // ごふん and きゅうふん. These rows cover the changes, alone and after tens, such as 44 as よんじゅうよんぷん.
    QTest::newRow("1 minute") << "01時　01分\\"
                              << "いちじ いっぷん";
    QTest::newRow("3 minutes") << "03時　03分\\"
                               << "さんじ さんぷん";
    QTest::newRow("6 minutes") << "06時　06分\\"
                               << "ろくじ ろっぷん";
    QTest::newRow("8 minutes") << "08時　08分\\"
                               << "はちじ はっぷん";
    QTest::newRow("10 minutes") << "10時　10分\\"
                                << "じゅうじ じゅっぷん";
    QTest::newRow("11 minutes") << "11時　11分\\"
                                << "じゅういちじ じゅういっぷん";
    QTest::newRow("20 minutes") << "02時　20分\\"
                                << "にじ にじゅっぷん";
    QTest::newRow("35 minutes") << "05時　35分\\"
                                << "ごじ さんじゅうごふん";
    QTest::newRow("44 minutes") << "04時　44分\\"
                                << "よじ よんじゅうよんぷん";
    QTest::newRow("59 minutes") << "12時　59分\\"
                                << "じゅうにじ ごじゅうきゅうふん";
    // A text that is neither a fixed phrase nor a time passes through as it is.
    QTest::newRow("not a phrase") << "こんにちは"
                                  << "こんにちは";
}

void QuibraneTest::readings() {
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QCOMPARE(QString::fromStdString(quibrane::readingOf(text.toStdString())), reading);
}

// What each engine is given: Open JTalk reads kanji and numbers itself but not leading zeros;
// espeak-ng gets kana. Rows beyond ミルトカ's own texts are what other senders may send.
void QuibraneTest::engineInputs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("openJTalk");
    QTest::addColumn<QString>("espeakNg");
    QTest::newRow("prompt") << "時計を読んでみよう。\\"
                            << "時計を読んでみよう。"
                            << "とけいを よんで みよう。";
    QTest::newRow("right") << "正解です。\\"
                           << "正解です。"
                           << "せいかいです。";
    QTest::newRow("hour, leading zero") << "04時\\"
                                        << "4時"
                                        << "よじ";
    QTest::newRow("hour and minute, leading zeros") << "07時　09分\\"
                                                    << "7時　9分"
                                                    << "しちじ きゅうふん";
    QTest::newRow("twelve twenty") << "12時　20分\\"
                                   << "12時　20分"
                                   << "じゅうにじ にじゅっぷん";
    QTest::newRow("00 minutes: the hour alone") << "04時　00分\\"
                                                << "4時"
                                                << "よじ";
    // An hour of zero must not vanish along with its leading zeros: it is handed over as the word
    // れい.
    QTest::newRow("hour 0") << "00時\\"
                            << "れい時"
                            << "れいじ";
    QTest::newRow("hour above 12") << "14時\\"
                                   << "14時"
                                   << "じゅうよじ";
    QTest::newRow("hour 19") << "19時　01分\\"
                             << "19時　1分"
                             << "じゅうくじ いっぷん";
    QTest::newRow("hour 24") << "24時\\"
                             << "24時"
                             << "にじゅうよじ";
    QTest::newRow("minute above 59") << "01時　75分\\"
                                     << "1時　75分"
                                     << "いちじ ななじゅうごふん";
    QTest::newRow("minute 60") << "01時　60分\\"
                               << "1時　60分"
                               << "いちじ ろくじゅっぷん";
    // Beyond 59 the same sound changes go on: 100 ends in ひゃっぷん, and 368 takes its ending from the
    // 8, はっぷん.
    QTest::newRow("minute 100") << "01時　100分\\"
                                << "1時　100分"
                                << "いちじ ひゃっぷん";
    QTest::newRow("minute 368") << "01時　368分\\"
                                << "1時　368分"
                                << "いちじ さんびゃくろくじゅうはっぷん";
    QTest::newRow("hour 999") << "999時\\"
                              << "999時"
                              << "きゅうひゃくきゅうじゅうくじ";
    // The minus sign is turned into the word for it, in katakana for Open JTalk and in hiragana
    // for espeak-ng, and the leading zero after it still goes.
    QTest::newRow("minus hour") << "-05時\\"
                                << "マイナス5時"
                                << "まいなす ごじ";
    QTest::newRow("minus minute") << "01時　-01分\\"
                                  << "1時　マイナス1分"
                                  << "いちじ まいなす いっぷん";
    // Numbers are read up to three digits. With four the text is not taken as a time: it loses its
    // backslash and nothing else, even for espeak-ng.
    QTest::newRow("four digits: as sent") << "1000時\\"
                                          << "1000時"
                                          << "1000時";
    QTest::newRow("other text") << "こんにちは"
                                << "こんにちは"
                                << "こんにちは";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void QuibraneTest::engineInputs() {
    QFETCH(QString, text);
    QFETCH(QString, openJTalk);
    QFETCH(QString, espeakNg);
    const std::string sent = text.toStdString();
    // One text, two engines: both inputs are made from the same sent bytes, so a row shows side by
    // side where they differ.
    QCOMPARE(QString::fromStdString(quibrane::engineInput(Engine::OpenJTalk, sent)), openJTalk);
    QCOMPARE(QString::fromStdString(quibrane::engineInput(Engine::EspeakNg, sent)), espeakNg);
}

void QuibraneTest::textNeverOnCommandLine_data() {
    // Texts that look like options of a command, which a speech program would obey if it met them
    // among its arguments.
    QTest::addColumn<QString>("text");
    QTest::newRow("writes a file") << "-w/tmp/x.wav";
    QTest::newRow("reads a file") << "-f /etc/hostname";
    QTest::newRow("reads standard input") << "--";
    QTest::newRow("help") << "--help";
}

// The engine's arguments are quibrane's own; the text goes in the input file, or for Open
// JTalk, which quibrane holds itself, to no command at all.
void QuibraneTest::textNeverOnCommandLine() {
    QFETCH(QString, text);
    const quibrane::JobFiles files{"/run/q/text.txt", "/run/q/speech.wav"};
    for (const Engine engine : {Engine::OpenJTalk, Engine::EspeakNg}) {
        quibrane::VoiceSettings settings;
        settings.engine = engine;
        const quibrane::SpeechJob job = quibrane::speechJob(settings, text.toStdString(), files);
        // These texts are neither phrases nor times, so they have to reach the input unchanged,
        // leading hyphens included.
        QCOMPARE(QString::fromStdString(job.input), text);
        // For Open JTalk there is no command to run, so the list of arguments is empty, and the
        // loop below has something to check for espeak-ng only.
        QCOMPARE(job.synthesis.empty(), engine == Engine::OpenJTalk);
        for (const std::string& argument : job.synthesis)
            QVERIFY2(QString::fromStdString(argument) != text, argument.c_str());
        if (engine == Engine::EspeakNg)
            QCOMPARE(job.synthesis.back(), files.input);
    }
}

void QuibraneTest::newerTimeReadingReplacesPendingOne() {
    quibrane::SpeechQueue queue;
    // Four of these are times: 01:01, 02:02, 03 and 04:04. Each newer one drives out the one still
    // waiting, so only 04:04 is left, at the end where it was added. The other three texts keep
    // their places and their order.
    for (const char* text : {"正解です。\\", "01時　01分\\", "02時　02分\\", "間違いです。\\",
                             "03時\\", "短い針を注目してください。\\", "04時　04分\\"})
        queue.add(text);
    QStringList taken;
    // take() gives an empty optional once nothing waits, which ends the loop.
    while (const auto text = queue.take())
        taken << QString::fromStdString(*text);
    QCOMPARE(taken, QStringList({"正解です。\\", "間違いです。\\", "短い針を注目してください。\\",
                                 "04時　04分\\"}));

    // Ten quick presses of the read button: one reading, the newest.
    for (int minute = 10; minute < 20; ++minute)
        queue.add("07時　" + std::to_string(minute) + "分\\");
    // The minutes run from 10 to 19, and each reading replaced the one before, so 19 is the one
    // that is left.
    QCOMPARE(queue.size(), std::size_t(1));
    QCOMPARE(*queue.take(), std::string("07時　19分\\"));
}

void QuibraneTest::overlongTextCutAtSentenceEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("cut");
    // A hundred of these sentences make exactly the limit of 1000 characters used below. In UTF-8
    // they take 3000 bytes, so a limit counted in bytes would cut them too early.
    const QString sentence = QString(9, QChar(u'あ')) + u'。'; // ten characters
    QTest::newRow("within the limit") << sentence << sentence << false;
    QTest::newRow("exactly the limit") << sentence.repeated(100) << sentence.repeated(100) << false;
    // The 1001st character is one too many. The cut goes back to the last sentence end within the
    // limit, here character 1000, so the hundred sentences stay whole.
    QTest::newRow("one over: the last sentence goes")
        << sentence.repeated(100) + u'い' << sentence.repeated(100) << true;
    // 500 characters of sentences and 600 more without an end. The first 1000 reach into the long
    // run, so the cut falls back to character 500.
    QTest::newRow("sentence end inside")
        << sentence.repeated(50) + QString(600, u'う') << sentence.repeated(50) << true;
    // With no sentence end to go back to, the text is cut at the limit itself, between two
    // characters and not inside the three bytes of one.
    QTest::newRow("no sentence end: whole characters")
        << QString(100'000, u'え') << QString(1000, u'え') << true;
    // A full stop in ASCII ends a sentence too. The blank after it is not kept.
    QTest::newRow("ASCII sentence ends")
        << QString("Hi. ") + QString(1200, 'x') << QString("Hi.") << true;
}

void QuibraneTest::overlongTextCutAtSentenceEnd() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(bool, cut);
    const quibrane::LimitedText limited = quibrane::limitLength(text.toStdString(), 1000);
    QCOMPARE(QString::fromStdString(limited.text), kept);
    QCOMPARE(limited.cut, cut);
    // QString counts UTF-16 units. The characters used here take one unit each, so its size is
    // their number.
    QCOMPARE(limited.characters, std::size_t(text.size()));
    QCOMPARE(limited.keptCharacters, std::size_t(kept.size()));
}

QTEST_MAIN(QuibraneTest)
#include "tst_quibrane.moc"
