// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colouredbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

namespace {

// The style's border and its inner highlight, left as the style draws them.
constexpr int borderWidth = 2;

} // namespace

ColouredButton::ColouredButton(const QString& caption, const QColor& face, QWidget* parent)
    : QPushButton(caption, parent)
    , face_(face) {
    QPalette colours = palette();
    colours.setColor(QPalette::Button, face);
    setPalette(colours);
}

// Painted as the style paints a push button, with the face filled between bevel and caption.
void ColouredButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.fillRect(rect().adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth), face_);
    QStyleOptionButton caption = option;
    caption.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace ui
