// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QTimer>

// Keeps a screen reader's picture of what a window shows true. Qt tells it when a widget is
// shown or hidden, but not when its children come and go with it, nor when a drawn item or a
// covered control does, and never changes the visible state, so a screen reader that keeps the
// states it was told reads hidden controls and leaves shown ones out. After every show or hide
// in the window this tells both states of each object whose visibility has changed since.
class ShownStates : public QObject {
public:
    explicit ShownStates(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tellChanges();
    void collect(QAccessibleInterface* object, QHash<QAccessible::Id, bool>& shown) const;

    QWidget* window_;
    QTimer pending_;
    QHash<QAccessible::Id, bool> told_;
};
