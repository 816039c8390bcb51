// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/numbers.h"

#include <QTest>

#include <cfloat>

using namespace ui;

// Pins down how numbers are read from text and written back, value by value. Reading and writing
// are tested apart first, then together in twoDigitIsAFixedPointOfTheRules(), on which the boxes'
// rules depend.
class NumbersTest : public QObject {
    Q_OBJECT

private slots:
    void numericValue_data();
    void numericValue();
    void twoDigit_data();
    void twoDigit();
    void plainDecimal_data();
    void plainDecimal();
    void roundingAndDivision();
    void twoDigitIsAFixedPointOfTheRules_data();
    void twoDigitIsAFixedPointOfTheRules();
};

// Reading skips blanks, takes one sign, digits and one point, and stops at the first character
// that does not fit: "1.2.3" gives 1.2 and "abc" gives 0.
void NumbersTest::numericValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("leading zero") << "07" << 7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("negative with zero") << "-01" << -1.0;
    QTest::newRow("blank, digit, letter") << " 7x" << 7.0;
    QTest::newRow("tab before") << "\t12" << 12.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("fraction without whole part") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("minus zero") << "-0" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("exponent is not read") << "1e3" << 1.0;
    // A blank after the sign ends the number before its first digit, hence 0 and not -5.
    QTest::newRow("sign after blank only") << " - 5" << 0.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("full-width digits are no number") << "１２" << 0.0;
    QTest::newRow("fifteen digits") << QString(15, u'9') << 999999999999999.0;
    // Sixteen nines are beyond 2^53, where doubles lie 2 apart, so the nearest one is 1e16.
    // Fifteen nines are still exact.
    QTest::newRow("sixteen digits") << "-" + QString(16, u'9') << -1e16;
    QTest::newRow("seventeen digits") << QString(17, u'9') << 1e17;
    QTest::newRow("eighteen digits") << QString(18, u'9') << 1e18;
    QTest::newRow("nineteen digits, beyond a 64-bit integer") << QString(19, u'9') << 1e19;
    QTest::newRow("thirty digits") << QString(30, u'9') << 1e30;
    // A number out of range stops at the largest double instead of becoming infinite, so it can
    // still be written out in digits.
    QTest::newRow("too large for a double") << QString(400, u'9') << DBL_MAX;
    QTest::newRow("too small for a double") << "-" + QString(400, u'9') << -DBL_MAX;
}

void NumbersTest::numericValue() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const double read = ui::numericValue(text);
    QCOMPARE(read, value);
    // QCOMPARE takes 0.0 and -0.0 as equal, so the sign is looked at apart. A negative number
    // passes through the second half of the condition.
    QVERIFY2(!std::signbit(read) || read != 0, "zero must not read as -0");
}

// The value is rounded to a whole number, halves to the even side, then filled up to two digits.
// The sign is not counted among them: -1 gives "-01".
void NumbersTest::twoDigit_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << 7.0 << "07";
    QTest::newRow("two digits") << 12.0 << "12";
    QTest::newRow("zero") << 0.0 << "00";
    QTest::newRow("minus zero") << -0.0 << "00";
    QTest::newRow("minus one") << -1.0 << "-01";
    QTest::newRow("three digits") << 600.0 << "600";
    QTest::newRow("half to even, down") << 2.5 << "02";
    QTest::newRow("half to even, up") << 3.5 << "04";
    // Rounds to zero from below; the sign must go with the fraction, or the text would be "-00".
    QTest::newRow("small negative fraction") << -0.4 << "00";
    QTest::newRow("fifteen digits") << -999999999999999.0 << "-999999999999999";
    QTest::newRow("sixteen digits") << 1e15 << "1000000000000000";
    // Written without an exponent and with zeros after the leading digit, though the double
    // nearest to 1e30 is not exactly that number.
    QTest::newRow("huge") << 1e30 << "1000000000000000000000000000000";
}

void NumbersTest::twoDigit() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ui::twoDigit(value), text);
}

// Unlike twoDigit(), this keeps a fraction and does not fill up with a zero: 1.5 stays "1.5".
void NumbersTest::plainDecimal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("thirteen") << 13.0 << "13";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("minus one") << -1.0 << "-1";
    QTest::newRow("fraction") << 1.5 << "1.5";
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999";
    QTest::newRow("sixteen digits") << -1e15 << "-1000000000000000";
    QTest::newRow("no exponent") << 1e20 << "100000000000000000000";
}

void NumbersTest::plainDecimal() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ui::plainDecimal(value), text);
}

void NumbersTest::roundingAndDivision() {
    QCOMPARE(roundHalfEven(2.5), 2.0);
    QCOMPARE(roundHalfEven(3.5), 4.0);
    QCOMPARE(roundHalfEven(-2.5), 0.0 - 2.0);
    QCOMPARE(roundHalfEven(2.6), 3.0);
    QCOMPARE(divideTowardZero(-2, 5), 0.0);
    // -2 / 5 is -0.4, and cutting off the fraction would leave -0; the result must be plain zero.
    QVERIFY(!std::signbit(divideTowardZero(-2, 5)));
    QCOMPARE(divideTowardZero(12, 5), 2.0);
    // -2.4 goes to -2, toward zero, where rounding down would give -3.
    QCOMPARE(divideTowardZero(-12, 5), -2.0);
}

// The box rules write ui::twoDigit(numericValue(text)) until nothing changes; that must happen
// after one more write for any text, or the rule would nest without end.
void NumbersTest::twoDigitIsAFixedPointOfTheRules_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // Read as 12.5 and written as "12", the half going to the even side; "12" then reads and
    // writes as itself.
    QTest::newRow("fraction") << "12.5";
    QTest::newRow("thirty digits") << QString(30, u'7');
    // Read as the largest double, written as its 309 digits, which must read back as the same
    // double.
    QTest::newRow("four hundred digits") << QString(400, u'9');
    QTest::newRow("negative huge") << "-" + QString(40, u'3');
}

void NumbersTest::twoDigitIsAFixedPointOfTheRules() {
    QFETCH(QString, text);
    const QString once = ui::twoDigit(ui::numericValue(text));
    QCOMPARE(ui::twoDigit(ui::numericValue(once)), once);
}

// No application object is made: these functions work on numbers and strings alone.
QTEST_APPLESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
