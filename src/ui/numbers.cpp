// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers.h"

#include <QLocale>

#include <cfloat>
#include <cmath>

namespace ui {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Keeps a result printable as plain digits: a spelled-out number too large for a double
// reads as the largest one instead of infinity.
double finite(double value) {
    if (std::isinf(value))
        return value > 0 ? DBL_MAX : -DBL_MAX;
    return value;
}

// The shortest plain decimal of a finite value, never with an exponent. Whole numbers of up to
// 15 digits, what the boxes hold, are written directly: the clock writes them ten times a second.
QString shortestDecimal(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

double numericValue(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const qsizetype digitsEnd = i;
    bool haveDigits = i > digitsStart;
    if (i < n && text[i] == u'.') {
        const qsizetype fractionStart = i + 1;
        qsizetype j = fractionStart;
        while (j < n && isDigit(text[j]))
            ++j;
        if (haveDigits || j > fractionStart) {
            haveDigits = true;
            i = j;
        }
    }
    if (!haveDigits)
        return 0;

    // Whole numbers of up to 15 digits, what the boxes hold, are exact in a double and read
    // directly: the clock reads its boxes ten times a second.
    if (i == digitsEnd && i - digitsStart <= 15) {
        qint64 whole = 0;
        for (qsizetype k = digitsStart; k < i; ++k)
            whole = whole * 10 + (text[k].unicode() - u'0');
        return (text[start] == u'-' ? -double(whole) : double(whole)) + 0.0;
    }

    QString number = text.mid(start, i - start);
    if (number.endsWith(u'.'))
        number.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok) // only overflow gets here: the text is well formed by construction
        return number.startsWith(u'-') ? -DBL_MAX : DBL_MAX;
    return finite(value) + 0.0; // + 0.0 turns -0 into 0
}

double roundHalfEven(double value) {
    return std::nearbyint(value) + 0.0;
}

double divideTowardZero(double dividend, double divisor) {
    return std::trunc(dividend / divisor) + 0.0;
}

QString plainDecimal(double value) {
    return shortestDecimal(finite(value) + 0.0);
}

QString twoDigit(double value) {
    const double whole = roundHalfEven(finite(value));
    QString digits = shortestDecimal(std::fabs(whole));
    if (digits.size() < 2)
        digits.prepend(u'0');
    return whole < 0 ? u'-' + digits : digits;
}

} // namespace ui
