// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedwindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The Motif window manager hints, which most X11 window managers read.
struct MotifHints {
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long inputMode;
    unsigned long status;
};

constexpr unsigned long hintsFunctions = 1, hintsDecorations = 2;
constexpr unsigned long functionClose = 32;
constexpr unsigned long decorationBorder = 2, decorationTitle = 8, decorationMenu = 16;

void requestCloseOnly(QWidget* window) {
    // Offscreen may answer for X11 too, without a display.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    const MotifHints hints{hintsFunctions | hintsDecorations, functionClose,
                           decorationBorder | decorationTitle | decorationMenu, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, Window(window->winId()), motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&hints), 5);
    XFlush(display);
}

// Qt writes its own hints when it creates the native window and whenever the window's flags
// change; the Show event comes after both and before the window is mapped.
class Pin : public QObject {
public:
    explicit Pin(QWidget* window)
        : QObject(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show)
            requestCloseOnly(window);
        else if (event->type() == QEvent::WindowStateChange && window->isMinimized())
            QTimer::singleShot(0, window, [window] { window->showNormal(); });
        return false;
    }
};

} // namespace

void pinInPlace(QWidget* window) {
    window->installEventFilter(new Pin(window));
}
