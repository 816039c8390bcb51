// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTest>

// Skips a test whose voice or tools are not installed, unless the environment says that
// Open JTalk's voice must be there (MILTOKA_EXPECT_VOICE=1, where the set-up was to install it):
// then the test fails, rather than passing by being skipped.
#define SKIP_WITHOUT_VOICE(reason)                                                                 \
    do {                                                                                           \
        if (qEnvironmentVariable("MILTOKA_EXPECT_VOICE") == u"1")                                  \
            QFAIL(qPrintable(QStringLiteral("expected, but: ") + reason));                         \
        QSKIP(qPrintable(reason));                                                                 \
    } while (false)
