// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibilityannouncer.h"

#include "ui/surface.h"
#include "ui/surfacelabel.h"

#include <QAccessible>
#include <QAccessibleObject>

// Collects texts for a screen reader and speaks them together from the event loop. The path is
// announce, sayLater, then say through a queued call, with pending_ holding the texts meanwhile. A
// count of live Hold objects keeps say back, and the last one to go starts it again. The class at
// the end presents the announcer as a hidden notification whose name is the last text.
Announcer::Announcer(ui::SurfaceLabel* statusLine)
    : QObject(statusLine) {
}

// Without a screen reader there is no one to tell.
void Announcer::announce(const QString& text) {
    if (text.isEmpty() || !QAccessible::isActive())
        return;
    pending_.append(text);
    sayLater();
}

void Announcer::sayLater() {
    // One queued call serves all texts that arrive before it runs. During a hold nothing is
    // queued, as the last hold's destructor calls this again.
    if (queued_ || holds_ > 0 || pending_.isEmpty())
        return;
    queued_ = true;
    QMetaObject::invokeMethod(this, &Announcer::say, Qt::QueuedConnection);
}

void Announcer::say() {
    // Cleared before the test for holds; otherwise sayLater would refuse to queue again after a
    // hold and the texts would stay unsaid.
    queued_ = false;
    // A hold may have begun after the call was queued; the texts then stay in pending_.
    if (holds_ > 0)
        return;
    // Set before any event goes out, since the notification's name is read from it.
    text_ = pending_.join(QChar(0x3000)); // an ideographic space
    pending_.clear();
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Told by the window's client area, which is always shown.
    QAccessibleAnnouncementEvent announcement(static_cast<ui::SurfaceLabel*>(parent())->surface(),
                                              text_);
    QAccessible::updateAccessibility(&announcement);
#else
    QAccessibleEvent appeared(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
#endif
}

Announcer::Hold::Hold(Announcer* announcer)
    : announcer_(announcer) {
    ++announcer->holds_;
}

Announcer::Hold::Hold(Hold&& other) noexcept
    : announcer_(std::exchange(other.announcer_, nullptr)) {
}

Announcer::Hold::~Hold() {
    // A hold that was moved from, or whose announcer is gone, has a null pointer and counts
    // nothing. With two holds, the first to end leaves 1 and stays silent; the second reaches 0
    // and releases the texts.
    if (announcer_ && --announcer_->holds_ == 0)
        announcer_->sayLater();
}

namespace {

class AnnouncerAccessible : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override {
        // The status line's label, matching MessageAccessible, which lists the announcer as its
        // child.
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<Announcer*>(object())->text() : QString();
    }
};

} // namespace

QAccessibleInterface* announcerAccessible(QObject* object) {
    auto* announcer = qobject_cast<Announcer*>(object);
    return announcer ? new AnnouncerAccessible(announcer) : nullptr;
}
