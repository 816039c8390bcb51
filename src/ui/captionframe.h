// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>

// A frame drawn the classic way: an etched border whose top line runs through the vertical
// middle of the caption, which sits on the frame's background near the left end. Controls
// inside are placed by their offsets from the frame's top-left corner, so the caption takes no
// room of its own. Disabled, the caption is greyed like the controls inside.
namespace ui {

class CaptionFrame : public QGroupBox {
    Q_OBJECT

public:
    CaptionFrame(const QString& caption, QWidget* parent);

    // Where the caption's text stands, and the row of the border's top line.
    QRect captionRect() const;
    int borderTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
