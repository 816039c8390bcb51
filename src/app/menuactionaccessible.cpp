// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menuactionaccessible.h"

#include <QAction>
#include <QMenu>

// Presents one menu entry to assistive technology as a leaf of the accessible tree: its parent is
// the menu's interface, and its name, state and place are read afresh from the action and menu on
// each query. Both are held as guarded pointers that turn null when their object is destroyed, and
// most methods follow them unchecked, so isValid() must hold before the others are called. A press
// goes from actionNames() to doAction(), which closes the menu and queues the trigger.
MenuActionAccessible::MenuActionAccessible(QAction* action, QMenu* menu)
    : action_(action)
    , menu_(menu) {
}

QObject* MenuActionAccessible::object() const {
    return action_;
}

QWindow* MenuActionAccessible::window() const {
    return menu_ ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface* MenuActionAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(menu_);
}

QString MenuActionAccessible::text(QAccessible::Text kind) const {
    // Unless an icon text was set, Qt derives it from the action's text without mnemonic and dots,
    // so "&Colour..." is read as "Colour".
    if (kind == QAccessible::Name)
        return action_->iconText();
    if (kind == QAccessible::Accelerator)
        return action_->shortcut().toString(QKeySequence::NativeText);
    return {};
}

QRect MenuActionAccessible::rect() const {
    // The menu gives the geometry in its own coordinates; only the corner needs mapping to the
    // screen, as the size stays the same.
    const QRect area = menu_->actionGeometry(action_);
    return {menu_->mapToGlobal(area.topLeft()), area.size()};
}

QAccessible::Role MenuActionAccessible::role() const {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuActionAccessible::state() const {
    QAccessible::State state;
    state.disabled = !action_->isEnabled();
    state.invisible = !action_->isVisible() || !menu_->isVisible();
    state.focusable = true;
    // The highlighted entry counts as focused, but only while the menu is open.
    state.focused = menu_->isVisible() && menu_->activeAction() == action_;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
}

void* MenuActionAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList MenuActionAccessible::actionNames() const {
    if (!action_->isEnabled() || action_->isSeparator())
        return {};
    return {pressAction()};
}

void MenuActionAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction() || !action_->isEnabled())
        return;
    // Triggering an action from code does not close its menu, so it is closed first, before the
    // command can open a window.
    if (menu_->isVisible())
        menu_->hide();
    QMetaObject::invokeMethod(action_, &QAction::trigger, Qt::QueuedConnection);
}

QStringList MenuActionAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName != pressAction() || action_->shortcut().isEmpty())
        return {};
    return {action_->shortcut().toString(QKeySequence::NativeText)};
}
