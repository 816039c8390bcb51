// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgetlabel.h"

#include "caption.h"
#include "twips.h"

namespace ui {

WidgetLabel::WidgetLabel(QWidget* parent, const QString& objectName)
    : QLabel(parent) {
    setObjectName(objectName);
    // QLabel would otherwise centre the text vertically in its box.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void WidgetLabel::setCaption(const QString& caption) {
    // The caption is kept as given because text() holds only its displayed form.
    caption_ = caption;
    setText(displayedCaption(caption));
}

QColor WidgetLabel::foreColor() const {
    return palette().color(QPalette::WindowText);
}

void WidgetLabel::setForeColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void WidgetLabel::setOpaqueBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // Without this a child widget leaves its background unpainted, and the palette's colour would
    // not show.
    setAutoFillBackground(true);
}

void WidgetLabel::place(double left, double top, double width, double height) {
    // The twips are stored unrounded, and only the widget's geometry is rounded: a left of 100
    // lands on pixel 7 (6.67), yet left() still gives 100, so setting one side later does not
    // shift the others.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

void WidgetLabel::setLeft(double left) {
    place(left, top_, width_, height_);
}
void WidgetLabel::setTop(double top) {
    place(left_, top, width_, height_);
}
void WidgetLabel::setWidthTwips(double width) {
    place(left_, top_, width, height_);
}
void WidgetLabel::setHeightTwips(double height) {
    place(left_, top_, width_, height);
}

void WidgetLabel::applyGeometry() {
    placeWidget(this, left_, top_, width_, height_);
}

} // namespace ui
