// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ctime>

// The local time of day of a moment, through the C library's reentrant call (localtime_r, or
// localtime_s in mingw-w64, which has no localtime_r), which reads the time zone once.
std::tm localTimeOf(std::time_t moment);
