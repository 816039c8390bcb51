// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displayanswers.h"

// Without X11, Qt's platform says itself whether it can open a window.
std::string displayNotAnswering(int, const char* const[]) {
    return {};
}
