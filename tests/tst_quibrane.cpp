#include "readings.h"

#include <QRegularExpression>
#include <QTest>

// The speech program's side: what it makes of each text it is handed.
class QuibraneTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }

    void readings_data();
    void readings();
};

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
    QTest::newRow("4 o'clock") << "04時\\"
                               << "よじ";
    QTest::newRow("7 o'clock, not ぜろなな") << "07時\\"
                                             << "しちじ";
    QTest::newRow("9 o'clock") << "09時\\"
                               << "くじ";
    QTest::newRow("12 o'clock") << "12時\\"
                                << "じゅうにじ";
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
    QTest::newRow("not a phrase") << "こんにちは"
                                  << "こんにちは";
}

void QuibraneTest::readings() {
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QCOMPARE(QString::fromStdString(quibrane::readingOf(text.toStdString())), reading);
}

QTEST_MAIN(QuibraneTest)
#include "tst_quibrane.moc"
