// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPushButton>

namespace ui {

// A push button whose face is filled with its own colour in every state, where the style
// would shade the palette's button colour into a gradient. The style still draws its border,
// focus and caption.
class ColouredButton : public QPushButton {
    Q_OBJECT

public:
    ColouredButton(const QString& caption, const QColor& face, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
};

} // namespace ui
