// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>

// Collects the areas the surface repaints; a grab would repaint everything and hide a missing
// update.
class RepaintRecorder : public QObject {
public:
    explicit RepaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    // Waits for the repaints of the last change; whether they covered `area` whole.
    bool covered(const QRect& area) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
        return (QRegion(area) - painted).isEmpty();
    }
    QRegion painted;
};
