// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "handdrag.h"

#include "ui/timebox.h"

#include <QObject>

#include <functional>
#include <optional>

class QMouseEvent;

namespace ui {
class Surface;
class SurfaceLine;
} // namespace ui

namespace clockface {

// Lets the pointer take the hour or the minute hand drawn on the surface and turn it. Touch and
// pen come as the mouse events Qt makes of them, on every platform. While the hands can be
// taken, the pointer shows an open hand over one and a closed hand while it holds one; when
// they cannot, a press goes on to the surface as before. Turning only says where the hand is to
// go: the owner writes the boxes and places the hands.
class HandGrip : public QObject {
    Q_OBJECT

public:
    struct Hands {
        ui::SurfaceLine* hour;
        ui::SurfaceLine* minute;
    };

    HandGrip(ui::Surface* surface, Hands hands, const ui::TimeBoxes& time,
             std::function<bool()> canTake, std::function<int()> stepMinutes);

signals:
    void turned(clockface::Hand hand, clockface::HandSetting setting);
    // The hand held has been let go; turned says whether it was turned meanwhile.
    void released(bool turned);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool press(const QMouseEvent& event);
    bool move(const QMouseEvent& event);
    bool release(const QMouseEvent& event);
    void letGo();
    std::optional<HandDrag> handAt(QPointF pixels) const;
    void showCursor(std::optional<Qt::CursorShape> shape);

    ui::Surface* surface_;
    Hands hands_;
    ui::TimeBoxes time_;
    std::function<bool()> canTake_;
    std::function<int()> stepMinutes_;
    std::optional<HandDrag> held_;
    bool turned_ = false;
    std::optional<Qt::CursorShape> cursor_;
};

} // namespace clockface
