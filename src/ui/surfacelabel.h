// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "surfaceitem.h"

#include <QColor>
#include <QFont>

namespace ui {

// A label drawn on the surface. With autoSize on it sizes itself to its caption whenever the
// caption or the font changes. Only its text (and its border) is painted: what lies beneath
// shows through around the letters.
//
// A hidden label measures its caption only once it is shown or its size is asked for:
// measuring loads the font, which a label hidden at start-up does not need until then.
class SurfaceLabel : public SurfaceItem {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(double left READ left WRITE setLeft)
    Q_PROPERTY(double top READ top WRITE setTop)
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double height READ height WRITE setHeight)
    Q_PROPERTY(QFont font READ font WRITE setFont)

public:
    SurfaceLabel(Surface* surface, const QString& objectName);

    // A hidden copy with every property of this one, stacked just above it.
    SurfaceLabel* copyHidden(const QString& objectName) const;

    QString caption() const { return caption_; }
    QColor foreColor() const { return foreColor_; }
    QFont font() const { return font_; }
    Qt::Alignment alignment() const { return alignment_; }
    bool hasBorder() const { return border_; }
    bool autoSize() const { return autoSize_; }
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const {
        settleSize();
        return width_;
    }
    double height() const {
        settleSize();
        return height_;
    }

    void setCaption(const QString& caption);
    void setForeColor(const QColor& colour);
    void setFont(const QFont& font);
    void setAlignment(Qt::Alignment horizontal);
    void setBorder(bool border);
    void setAutoSize(bool autoSize);
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);

    QRectF paintedArea() const override;
    void paint(QPainter& painter) const override;

signals:
    void captionChanged(const QString& caption);

private:
    void fitToCaption();
    // Measures the caption into the size if a fit is still due.
    void settleSize() const;

    QString caption_;
    QColor foreColor_ = Qt::black;
    QFont font_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool border_ = false;
    bool autoSize_ = false;
    double left_ = 0, top_ = 0;
    mutable double width_ = 0, height_ = 0;
    mutable bool fitDue_ = false;
};

} // namespace ui
