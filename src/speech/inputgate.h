// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QEvent;

namespace speech {

// Whether a user's input to this object may go through while the gate is closed.
using EndsProgram = std::function<bool(const QObject*)>;

// While it lives, holds back the user's input to every widget of the program, except input to
// the objects that `endsProgram` lets through, so that no other handler runs inside a wait that
// still handles the window's events. What it held back is delivered, in order, once it is gone.
class InputGate : public QObject {
public:
    explicit InputGate(EndsProgram endsProgram);
    ~InputGate() override;
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    EndsProgram endsProgram_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

} // namespace speech
