// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QLabel>
#include <QScreen>

// Shows one centred line of text in a frameless 682 by 417 window at the top left corner of its
// screen, until the event loop ends.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("ミルトカ"));
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setAlignment(Qt::AlignCenter);
    window.setGeometry(QRect(window.screen()->geometry().topLeft(), QSize(682, 417)));
    window.setVisible(true);
    return app.exec();
}
