// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/quizgame.h"

#include <deque>

// Hands out the values it is given, in order, then zeros; counts the reseeds.
class ScriptedRandom : public quiz::RandomSource {
public:
    void reseed() override { ++reseeds; }
    double next() override {
        const double value = values.empty() ? 0.0 : values.front();
        if (!values.empty())
            values.pop_front();
        return value;
    }
    std::deque<double> values;
    int reseeds = 0;
};

// The random values that draw hour h (1 to 12) and, at the easy level, minute 0.
inline double hourDraw(int hour) {
    return (hour - 1 + 0.5) / 12;
}
