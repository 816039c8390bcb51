// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keysteps.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

// Event filters that turn key presses on a widget into button clicks, so a key runs whatever the
// click runs. Each filter installs itself on the widget it watches and is that widget's child, so
// it is deleted with it. A handled key is kept from the widget; other events pass through.
class EnterPresses : public QObject {
public:
    explicit EnterPresses(QAbstractButton* button)
        : QObject(button)
        , button_(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Space presses once however long it is held; so does Enter.
        if (!key->isAutoRepeat())
            button_->click();
        // Repeats of a held key are swallowed too, so the button never sees them.
        return true;
    }

private:
    QAbstractButton* button_;
};

class StepKeys : public QObject {
public:
    StepKeys(QLineEdit* box, QAbstractButton* up, QAbstractButton* down, int pageSteps)
        : QObject(box)
        , up_(up)
        , down_(down)
        , pageSteps_(pageSteps) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the numeric pad carry the keypad modifier, so it is allowed; with Shift, Ctrl
        // or Alt the key stays the box's own.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Up:
            press(up_, 1);
            return true;
        case Qt::Key_Down:
            press(down_, 1);
            return true;
        case Qt::Key_PageUp:
            press(up_, pageSteps_);
            // With pageSteps 0 nothing is pressed and the key goes on to the box.
            return pageSteps_ > 0;
        case Qt::Key_PageDown:
            press(down_, pageSteps_);
            return pageSteps_ > 0;
        default:
            return false;
        }
    }

private:
    // A click on a disabled button does nothing, so steps left after a button is disabled have no
    // effect.
    static void press(QAbstractButton* button, int times) {
        for (int i = 0; i < times; ++i)
            button->click();
    }

    QAbstractButton* up_;
    QAbstractButton* down_;
    int pageSteps_;
};

} // namespace

void pressOnEnter(QAbstractButton* button) {
    new EnterPresses(button);
}

void stepWithKeys(QLineEdit* box, QAbstractButton* up, QAbstractButton* down, int pageSteps) {
    new StepKeys(box, up, down, pageSteps);
}

} // namespace ui
