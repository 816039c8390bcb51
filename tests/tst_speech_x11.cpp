#include "form1fixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The real X11 bridge and the real speech program, on the X server that run_under_xvfb.sh
// starts. The speech program runs in its logging mode: one line per text it received.
class SpeechX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readButtonHandsPhraseThenEmptyText();
    void withoutSpeechProgramClipboardIsKept();
    void speechProgramThatNeverAnswersIsNotWaitedForLong();
    void cleanup();

private:
    QStringList logLines() const;
    QString focusedWindowName() const;

    QTemporaryDir dir_;
    QProcess quibrane_;
};

void SpeechX11Test::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QVERIFY(dir_.isValid());
}

QStringList SpeechX11Test::logLines() const {
    QFile log(dir_.filePath("spoken.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split('\n');
    lines.removeLast(); // after the last line's end
    return lines;
}

QString SpeechX11Test::focusedWindowName() const {
    QProcess xdotool;
    xdotool.start("xdotool", {"getwindowfocus", "getwindowname"});
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

void SpeechX11Test::readButtonHandsPhraseThenEmptyText() {
    quibrane_.start(QUIBRANE_PATH, {"--log", dir_.filePath("spoken.log")});
    QVERIFY(quibrane_.waitForStarted());
    QProcess search;
    QTRY_VERIFY_WITH_TIMEOUT((search.start("xdotool", {"search", "--name", "^Quibrane$"}),
                              search.waitForFinished(), search.exitCode() == 0),
                             5000);

    auto form = startedAt("07:05:00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QGuiApplication::clipboard()->setText("what the user had");

    form->controls().Command10->click();
    // Each notification returns only once the speech program has taken its text.
    QCOMPARE(logLines(), QStringList({"07時　05分\\", ""}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString(""));
    QTRY_COMPARE(focusedWindowName(), QString("Quibrane"));

    form->controls().Text2->setText("00");
    form->controls().Command10->click();
    QCOMPARE(logLines(), QStringList({"07時　05分\\", "", "07時\\", ""}));
}

void SpeechX11Test::withoutSpeechProgramClipboardIsKept() {
    auto form = startedAt("07:05:00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QGuiApplication::clipboard()->setText("what the user had");
    form->controls().Command10->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("what the user had"));
}

// A window with the speech program's title that ignores the notification, as a hung speech
// program would: the read-aloud still comes back, and the clipboard holds the last text.
void SpeechX11Test::speechProgramThatNeverAnswersIsNotWaitedForLong() {
    QWidget hung;
    hung.setWindowTitle("Quibrane");
    hung.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hung));
    auto form = startedAt("07:05:00");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->controls().Command10->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString(""));
}

void SpeechX11Test::cleanup() {
    if (quibrane_.state() != QProcess::NotRunning) {
        quibrane_.kill();
        quibrane_.waitForFinished();
    }
}

QTEST_MAIN(SpeechX11Test)
#include "tst_speech_x11.moc"
