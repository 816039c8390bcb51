// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "versionwindow.h"

#include "fixedwindow.h"
#include "objectnames.h"
#include "pictures.h"

#include "ui/fonts.h"
#include "ui/scheduler.h"
#include "ui/twips.h"
#include "ui/widgetlabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

VersionWindow::VersionWindow()
    : QWidget(nullptr, fixedWindowFlags)
    , picture_(new QLabel(this))
    , title_(new ui::WidgetLabel(this, objectNames::versionTitle))
    , message_(new ui::WidgetLabel(this, objectNames::versionMessage)) {
    setObjectName(objectNames::versionWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(applicationIcon());
    pinInPlace(this);
    setFont(ui::pointFont(ui::proportionalGothic, 9.75));
    // In twips: at 15 to a pixel this is 238 by 117 pixels. The size must be set before the window
    // is centred, because rect() is read for that.
    setFixedSize(ui::pixelRect(0, 0, 3570, 1755).size().toSize());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.center() - rect().center());

    picture_->setObjectName(objectNames::versionPicture);
    picture_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture_->setLineWidth(2);
    picture_->setPixmap(markPicture(quiz::Mark::Right, devicePixelRatioF()));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeWidget(picture_, 120, 240, 540, 465);

    title_->setFont(ui::pointFont(ui::proportionalGothic, 14.25, true, true));
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title_->place(720, 240, 2640, 615);
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->place(240, 1080, 3120, 495);

    // The keyboard reaches both texts, for a screen reader to read them.
    for (ui::WidgetLabel* text : {title_, message_})
        text->setFocusPolicy(Qt::StrongFocus);
    title_->setFocus();

    load();
}

void VersionWindow::load() {
    setWindowTitle(QStringLiteral("ミルトカのバージョン情報"));
    // The version is joined to the text at compile time, so MILTOKA_VERSION must be a string
    // literal.
    title_->setCaption(QStringLiteral("ミルトカ\rVer " MILTOKA_VERSION));
    message_->setCaption(QStringLiteral("Copyright (C) 2026 ミルトカ"));
}

void VersionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void VersionWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The main window, closed before, has stopped its operations: nothing else need end.
    if (ui::lastWindowClosing(this))
        QCoreApplication::exit(0);
}
