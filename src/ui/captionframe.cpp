// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "captionframe.h"

#include "palette.h"

#include <QPainter>

namespace ui {

namespace {

// The caption begins this far from the frame's left edge, with the background showing this far
// on either side of its text, where it cuts the border.
constexpr int captionLeft = 6;
constexpr int captionPadding = 2;

} // namespace

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {
}

QRect CaptionFrame::captionRect() const {
    const QFontMetrics metrics(font());
    return QRect(captionLeft + captionPadding, 0, metrics.horizontalAdvance(title()),
                 metrics.height());
}

int CaptionFrame::borderTop() const {
    return captionRect().center().y();
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int top = borderTop();
    const int right = width() - 1, bottom = height() - 1;
    // Etched: a shadow line with a highlight line one pixel below and to the right of it.
    painter.setPen(systemColour(SystemColour::ButtonHighlight));
    painter.drawRect(1, top + 1, right - 1, bottom - top - 1);
    painter.setPen(systemColour(SystemColour::ButtonShadow));
    painter.drawRect(0, top, right - 1, bottom - top - 1);

    if (title().isEmpty())
        return;
    const QRect caption = captionRect();
    painter.fillRect(caption.adjusted(-captionPadding, 0, captionPadding, 0), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

} // namespace ui
