// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakespeechplatform.h"
#include "mainwindowfixture.h"

#include "speech/readaloud.h"
#include "speech/speak.h"
#include "ui/timebox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using speech::SpeakResult;

// Checks how a text reaches the speech program: speak() looks its window up, puts the text on the
// clipboard and notifies the window, stopping at the first step that fails. timePhrase() builds
// the spoken time, and reading aloud activates the speech window, speaks the phrase and then an
// empty text. A fake platform records the calls in order and can be told to have no speech program
// or a failing clipboard, so the cases compare whole call lists.
class SpeechTest : public QObject {
    Q_OBJECT

private slots:
    // Qt drops the setting after each test function, which is why it sits in init().
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void speakLooksUpThenClipboardThenNotifies();
    void speakWithoutSpeechProgramTouchesNothing();
    void speakReportsClipboardFailure();
    void timePhrase_data();
    void timePhrase();
    void readButtonSpeaksPhraseThenEmptyText();
    void readAloudSkipsWhatFails_data();
    void readAloudSkipsWhatFails();
};

void SpeechTest::speakLooksUpThenClipboardThenNotifies() {
    FakeSpeechPlatform platform;
    QCOMPARE(speech::speak(platform, u"正解です。\\"), SpeakResult::Handed);
    // The clipboard comes before the notification, so that the text is there to be read when the
    // program is told; 42 is the window handle that notify gets.
    QCOMPARE(platform.calls, QStringList({"find Quibrane", "clipboard 正解です。\\", "notify 42"}));
    // The empty text is handed over like any other.
    QCOMPARE(speech::speak(platform, u""), SpeakResult::Handed);
    QCOMPARE(platform.spoken, QStringList({"正解です。\\", ""}));
}

void SpeechTest::speakWithoutSpeechProgramTouchesNothing() {
    FakeSpeechPlatform platform;
    platform.running = false;
    QCOMPARE(speech::speak(platform, u"正解です。\\"), SpeakResult::NoSpeechProgram);
    // The lookup comes first, so a missing program leaves the user's clipboard as it was.
    QCOMPARE(platform.calls, QStringList({"find Quibrane"}));
    QCOMPARE(platform.clipboard, QString("what the user had"));
    // Looked up afresh each time: a speech program started later is found.
    platform.running = true;
    QCOMPARE(speech::speak(platform, u"x"), SpeakResult::Handed);
}

void SpeechTest::speakReportsClipboardFailure() {
    FakeSpeechPlatform platform;
    platform.clipboardFails = true;
    QCOMPARE(speech::speak(platform, u"正解です。\\"), SpeakResult::ClipboardFailed);
    // No notification after the failure: the program would find some other text on the clipboard.
    QCOMPARE(platform.calls, QStringList({"find Quibrane", "clipboard 正解です。\\"}));
}

// The minute is left out when it reads as zero, which goes by value and not by spelling: 0.0, -00
// and letters count as zero, 00.5 does not. A minute that is kept goes into the phrase as typed,
// hence 00.5分.
void SpeechTest::timePhrase_data() {
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("07:00") << "07"
                           << "00"
                           << "07時\\";
    QTest::newRow("07:05") << "07"
                           << "05"
                           << "07時　05分\\";
    QTest::newRow("12:30") << "12"
                           << "30"
                           << "12時　30分\\";
    QTest::newRow("minute 0.0 reads as zero") << "03"
                                              << "0.0"
                                              << "03時\\";
    QTest::newRow("minute 00.5 does not") << "03"
                                          << "00.5"
                                          << "03時　00.5分\\";
    QTest::newRow("minute -00") << "03"
                                << "-00"
                                << "03時\\";
    QTest::newRow("minute letters read as zero") << "03"
                                                 << "ab"
                                                 << "03時\\";
}

void SpeechTest::timePhrase() {
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, phrase);
    // The minute as the window reads it: through a box holding the text.
    QLineEdit minuteBox(minute);
    // The box decides whether the minute is zero; timePhrase() is only told the outcome.
    const std::u16string spoken = speech::timePhrase(hour.toStdU16String(), minute.toStdU16String(),
                                                     ui::TimeBox(&minuteBox).readsAsZero());
    QCOMPARE(QString::fromStdU16String(spoken), phrase);
    // The space is the ideographic one and the backslash a single U+005C.
    QVERIFY(!QString::fromStdU16String(spoken).contains(u' '));
    QCOMPARE(spoken.back(), u'\\');
}

void SpeechTest::readButtonSpeaksPhraseThenEmptyText() {
    auto fake = std::make_unique<FakeSpeechPlatform>();
    // Taken before the window gets ownership, and valid as long as form lives.
    FakeSpeechPlatform* platform = fake.get();
    MainWindow form([] { return QStringLiteral("07:05:00"); }, std::move(fake));
    form.controls().readButton->click();
    // Activation comes once, ahead of both texts, while each text has its own lookup. The empty
    // one goes last, so it is what stays on the clipboard.
    QCOMPARE(platform->calls,
             QStringList({"activate Quibrane", "find Quibrane", "clipboard 07時　05分\\",
                          "notify 42", "find Quibrane", "clipboard ", "notify 42"}));
    QCOMPARE(platform->spoken, QStringList({"07時　05分\\", ""}));
    QCOMPARE(platform->clipboard, QString(""));
}

// The second text is still tried after the first has failed, hence two lookups in both rows, and
// two clipboard calls where the clipboard fails.
void SpeechTest::readAloudSkipsWhatFails_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("clipboardFails");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("no speech program")
        << false << false << QStringList{"activate Quibrane", "find Quibrane", "find Quibrane"};
    QTest::newRow("clipboard fails")
        << true << true
        << QStringList{"activate Quibrane", "find Quibrane", "clipboard 07時\\", "find Quibrane",
                       "clipboard "};
}

void SpeechTest::readAloudSkipsWhatFails() {
    QFETCH(bool, running);
    QFETCH(bool, clipboardFails);
    QFETCH(QStringList, calls);
    FakeSpeechPlatform platform;
    platform.running = running;
    platform.clipboardFails = clipboardFails;
    // The true says that the minute reads as zero, so the phrase is 07時 alone.
    speech::readTimeAloud(platform, u"07", u"00", true);
    QCOMPARE(platform.calls, calls);
    // Holds for both rows: without a program the clipboard is not reached, and with a failing one
    // the attempts are recorded but change nothing.
    QCOMPARE(platform.clipboard, QString("what the user had"));
}

// The line edit and the main window need a QApplication, which this main creates.
QTEST_MAIN(SpeechTest)
#include "tst_speech.moc"
