// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The floors the report measures ミルトカ against, each the least a program showing the same
// thing could cost. Each runs in a child process of the report and ends by itself.

// A main window of ミルトカ's size holding one label, shown until killed.
int runPlainFloor();
// The plain floor with one label in each of ミルトカ's three fonts, shown until killed.
int runFontFloor();
// A clock face drawn once into a pixmap at the device pixel ratio, with three hands
// repainted over it ten times a second; prints its CPU time over the given seconds.
int runCachedFaceFloor(double seconds);
