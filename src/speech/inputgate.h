#pragma once

#include <QObject>

#include <functional>

namespace speech {

// Whether a user's input to this object may go through while the gate is closed.
using EndsProgram = std::function<bool(const QObject*)>;

// While it lives, drops the user's input to every widget of the program, except input to the
// objects that `endsProgram` lets through, so that no other handler runs inside a wait that
// still handles the window's events.
class InputGate : public QObject {
public:
    explicit InputGate(EndsProgram endsProgram);
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    EndsProgram endsProgram_;
};

} // namespace speech
