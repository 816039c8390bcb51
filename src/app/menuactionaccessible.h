// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

// A command in a drop-down menu as assistive technology sees it. Asked to press it, it runs
// the command from the main loop once the request has been answered, so that a command that
// opens a modal dialog does not keep the screen reader waiting until the dialog is closed.
class MenuActionAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuActionAccessible(QAction* action, QMenu* menu);

    bool isValid() const override { return action_ && menu_; }
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
};
