// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "handgrip.h"

#include "ui/surface.h"
#include "ui/surfaceline.h"
#include "ui/twips.h"

#include <QMouseEvent>

#include <utility>

namespace clockface {

namespace {

// How far from a hand's edge a press still takes it: a child's finger, or a mouse that shakes.
constexpr double reachPixels = 20;

std::optional<HandLine> takable(const ui::SurfaceLine* hand) {
    if (!hand->isVisible())
        return std::nullopt;
    return HandLine{{hand->x2(), hand->y2()}, ui::toTwips(hand->borderWidth() / 2.0)};
}

QPointF toTwips(QPointF pixels) {
    return pixels * ui::twipsPerPixel;
}

} // namespace

HandGrip::HandGrip(ui::Surface* surface, Hands hands, const ui::TimeBoxes& time,
                   std::function<bool()> canTake, std::function<int()> stepMinutes)
    : QObject(surface)
    , surface_(surface)
    , hands_(hands)
    , time_(time)
    , canTake_(std::move(canTake))
    , stepMinutes_(std::move(stepMinutes)) {
    // For the open hand over a hand the pointer is not pressing.
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
    // The controls on the surface show its cursor as their own, and a pointer that jumps from a
    // hand straight onto one of them leaves the surface no move to take the hand away with.
    for (QWidget* control : surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
}

bool HandGrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != surface_) {
        if (event->type() == QEvent::Enter && !held_)
            showCursor(std::nullopt);
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a second press soon after the first
        return press(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return move(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return release(*static_cast<QMouseEvent*>(event));
    case QEvent::Leave:
        if (!held_)
            showCursor(std::nullopt);
        return false;
    default:
        return false;
    }
}

std::optional<HandDrag> HandGrip::handAt(QPointF pixels) const {
    if (!canTake_())
        return std::nullopt;
    return HandDrag::take({takable(hands_.hour), takable(hands_.minute)}, toTwips(pixels),
                          ui::toTwips(reachPixels));
}

bool HandGrip::press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || held_)
        return false;
    held_ = handAt(event.position());
    if (!held_)
        return false;
    turned_ = false;
    showCursor(Qt::ClosedHandCursor);
    return true;
}

bool HandGrip::move(const QMouseEvent& event) {
    if (!held_) {
        showCursor(handAt(event.position()) ? std::optional(Qt::OpenHandCursor) : std::nullopt);
        return false;
    }
    // The release went elsewhere (a menu took the pointer), or the hands can no longer be taken.
    if (!(event.buttons() & Qt::LeftButton) || !canTake_()) {
        letGo();
        return false;
    }
    const std::optional<HandSetting> setting = held_->turnTo(
        toTwips(event.position()), time_.hour.value(), time_.minute.value(), stepMinutes_());
    if (setting) {
        turned_ = true;
        emit turned(held_->hand(), *setting);
    }
    return true;
}

bool HandGrip::release(const QMouseEvent& event) {
    if (!held_ || event.button() != Qt::LeftButton)
        return false;
    letGo();
    showCursor(handAt(event.position()) ? std::optional(Qt::OpenHandCursor) : std::nullopt);
    return true;
}

void HandGrip::letGo() {
    held_.reset();
    showCursor(std::nullopt);
    emit released(turned_);
}

void HandGrip::showCursor(std::optional<Qt::CursorShape> shape) {
    if (shape == cursor_)
        return;
    cursor_ = shape;
    if (shape)
        surface_->setCursor(*shape);
    else
        surface_->unsetCursor();
}

} // namespace clockface
