// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace ui {

// A label inside a container widget. It keeps its place in twips as given and names its
// text and colour the way the drawn labels do.
class WidgetLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(double left READ left WRITE setLeft)
    Q_PROPERTY(double top READ top WRITE setTop)
    Q_PROPERTY(double width READ widthTwips WRITE setWidthTwips)
    Q_PROPERTY(double height READ heightTwips WRITE setHeightTwips)
    Q_PROPERTY(bool visible READ isShown WRITE setVisible)

public:
    WidgetLabel(QWidget* parent, const QString& objectName);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    QColor foreColor() const;
    void setForeColor(const QColor& colour);

    // Opaque labels fill their box with the colour; transparent ones show their container.
    void setOpaqueBackground(const QColor& colour);

    double left() const { return left_; }
    double top() const { return top_; }
    double widthTwips() const { return width_; }
    double heightTwips() const { return height_; }
    void setLeft(double left);
    void setTop(double top);
    void setWidthTwips(double width);
    void setHeightTwips(double height);
    void place(double left, double top, double width, double height);

    // Its own visibility, whether or not its window is shown yet.
    bool isShown() const { return !isHidden(); }

private:
    void applyGeometry();

    QString caption_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

} // namespace ui
