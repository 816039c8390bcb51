#pragma once

#include <QtGlobal>

// What several parts of the window share for the run; never saved. Zero or false at start
// unless start-up sets it.
struct FormState {
    bool hintOn = false;
    qint16 stepMinutes = 0;
    qint16 liveHour = 0;
    bool animateOn = false;
};

// Booleans read as the window's design stores them: True is -1, False is 0.
constexpr int designBoolean(bool value) {
    return value ? -1 : 0;
}
