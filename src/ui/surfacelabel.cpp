// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surfacelabel.h"

#include "caption.h"
#include "palette.h"
#include "surface.h"
#include "twips.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ui {

// Paints a text label and puts off measuring it. Changing the caption, font or autosizing only
// marks a fit as due; settleSize measures once something needs the size. For a visible label that
// happens within the same change, because repainting asks for paintedArea, while a hidden one
// stays unmeasured.
SurfaceLabel::SurfaceLabel(Surface* surface, const QString& objectName)
    : SurfaceItem(surface, objectName) {
}

SurfaceLabel* SurfaceLabel::copyHidden(const QString& objectName) const {
    auto* copy = new SurfaceLabel(surface(), objectName);
    // Hidden before anything else, so that restacking asks for no repaint and the fields below can
    // be written directly, without measuring or emitting captionChanged.
    copy->setVisible(false);
    surface()->restackAbove(copy, this);
    copy->caption_ = caption_;
    copy->foreColor_ = foreColor_;
    copy->font_ = font_;
    copy->alignment_ = alignment_;
    copy->border_ = border_;
    copy->autoSize_ = autoSize_;
    copy->left_ = left_;
    copy->top_ = top_;
    copy->width_ = width_;
    copy->height_ = height_;
    // A fit still due goes along with the old size, so the copy measures itself when needed.
    copy->fitDue_ = fitDue_;
    return copy;
}

void SurfaceLabel::setLeft(double left) {
    assign(left_, left);
}
void SurfaceLabel::setTop(double top) {
    assign(top_, top);
}
void SurfaceLabel::setWidth(double width) {
    // A fit left due would later overwrite the width set here. With autosizing on, the next
    // caption or font change still replaces it.
    settleSize();
    assign(width_, width);
}
void SurfaceLabel::setHeight(double height) {
    settleSize();
    assign(height_, height);
}

void SurfaceLabel::setCaption(const QString& caption) {
    if (caption_ == caption)
        return;
    change([&] {
        caption_ = caption;
        fitToCaption();
    });
    // Emitted after the change, so receivers read the new caption; an equal caption has already
    // returned, which stops two labels that set each other from looping.
    emit captionChanged(caption_);
}

void SurfaceLabel::setForeColor(const QColor& colour) {
    assign(foreColor_, colour);
}

void SurfaceLabel::setFont(const QFont& font) {
    if (font_ == font)
        return;
    change([&] {
        font_ = font;
        fitToCaption();
    });
}

void SurfaceLabel::setAlignment(Qt::Alignment horizontal) {
    assign(alignment_, horizontal);
}
void SurfaceLabel::setBorder(bool border) {
    assign(border_, border);
}

void SurfaceLabel::setAutoSize(bool autoSize) {
    settleSize(); // a fit due from before keeps the caption it was due for
    // Runs even when the value is unchanged: with autosizing on, that fits the label again and
    // drops a size set by hand. Turning it off keeps the current size.
    change([&] {
        autoSize_ = autoSize;
        fitToCaption();
    });
}

void SurfaceLabel::fitToCaption() {
    if (autoSize_)
        fitDue_ = true;
}

void SurfaceLabel::settleSize() const {
    if (!fitDue_)
        return;
    fitDue_ = false;
    // Whole pixels, as a label on screen is measured.
    const QRectF text =
        QFontMetricsF(font_).boundingRect(QRectF(), Qt::AlignLeft, displayedCaption(caption_));
    // Rounded up so that the text fits its box: 30.2 pixels become 31, then twips.
    width_ = toTwips(std::ceil(text.width()));
    height_ = toTwips(std::ceil(text.height()));
}

QRectF SurfaceLabel::paintedArea() const {
    // Must come before the size fields are read, since it may rewrite them even in this const
    // method.
    settleSize();
    // Glyphs may reach a little past the measured box (italics, bold overhang).
    return pixelRect(left_, top_, width_, height_).adjusted(-2, -1, 2, 1);
}

void SurfaceLabel::paint(QPainter& painter) const {
    settleSize();
    const QRectF box = pixelRect(left_, top_, width_, height_);
    if (border_) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(systemColour(SystemColour::ButtonShadow), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's right and bottom, so a box 20
        // wide is drawn as 19 to stay inside.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.setFont(font_);
    painter.setPen(foreColor_);
    painter.drawText(box, int(alignment_ | Qt::AlignTop | Qt::TextWordWrap),
                     displayedCaption(caption_));
}

} // namespace ui
