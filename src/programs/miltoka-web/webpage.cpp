// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "webpage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <emscripten.h>
#include <emscripten/bind.h>

namespace webpage {
namespace {

// The page has placed the canvas anew, at the scale that makes the window fill it now (after a
// turn of a tablet, say). Qt's scale factor is fixed for the run at the one the page started
// with; the screen's own factor makes up the difference.
void drawAtScale(double scale) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const double startScale =
        qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    if (!screen || startScale <= 0)
        return;
    QHighDpiScaling::setScreenFactor(screen, scale / startScale);
}

} // namespace

void show(QWidget& window) {
    // The page draws a title bar for any window that asks for a title.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The page's screen starts where the window's element stands in the page, not at 0, 0; it
    // moves when the page is laid out anew.
    QScreen* screen = window.screen();
    window.move(screen->geometry().topLeft());
    QObject::connect(screen, &QScreen::geometryChanged, &window,
                     [&window](const QRect& geometry) { window.move(geometry.topLeft()); });
    // show() would make a top-level window fill the page at any size.
    window.setVisible(true);
}

void showEnded() {
    EM_ASM({
        if (globalThis.miltokaEnded)
            globalThis.miltokaEnded();
    });
}

} // namespace webpage

EMSCRIPTEN_BINDINGS(miltoka_page) {
    emscripten::function("drawAtScale", &webpage::drawAtScale);
}
