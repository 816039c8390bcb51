#include "webpage.h"

#include <QScreen>
#include <QWidget>

#include <emscripten.h>

namespace webpage {

void show(QWidget& window) {
    // The page draws a title bar for any window that asks for a title.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The page's screen starts where the window's element stands in the page, not at 0, 0.
    window.move(window.screen()->geometry().topLeft());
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
