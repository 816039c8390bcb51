// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include <initializer_list>

class QWidget;

// Which controls of the window lie over which. A control is covered while a control over it,
// or over one of its containers, is shown. A covered control takes no keyboard focus, so Tab
// passes it by and no key reaches it, and it gets its focus back the moment it is uncovered.
// Accessibility and the tests ask the same object what can be reached.
class Covering : public QObject {
    Q_OBJECT

public:
    explicit Covering(QObject* parent);

    // upper lies over each of lower and takes their clicks where they overlap.
    void add(QWidget* upper, std::initializer_list<QWidget*> lower);

    bool isCovered(const QWidget* control) const;
    // Neither covered nor placed outside its window's client area.
    bool isExposed(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layer {
        QWidget* upper;
        QList<QWidget*> lower;
    };

    void apply();
    void dropFocus(QWidget* control);

    QList<Layer> layers_;
    // Every control that takes the focus and can be covered.
    QList<QWidget*> coverable_;
    // The focus policy a covered control had when it was covered. Qt changes the policies of
    // option buttons as the focus moves among them, so it is kept only while covered.
    QHash<QWidget*, int> policyWhileCovered_;
};
