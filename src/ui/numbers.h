// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The number conventions that every box and computation of the clock shares.
namespace ui {

// The number that the leading part of a text spells: leading blanks, an optional sign,
// digits and an optional decimal part; reading stops at the first other character.
// A text with no number reads as 0. Results are always finite.
double numericValue(const QString& text);

// Half-way values go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
double roundHalfEven(double value);

// Whole-number division that drops the fraction toward zero: -2 / 5 gives 0.
double divideTowardZero(double dividend, double divisor);

// A number as the program writes it into a box: no leading zero, no blank,
// a minus sign before a negative number, never an exponent.
QString plainDecimal(double value);

// At least two digits, a leading zero when needed and a minus sign before them:
// 7 gives "07", -1 gives "-01". A fraction is rounded to a whole number first.
QString twoDigit(double value);

} // namespace ui
