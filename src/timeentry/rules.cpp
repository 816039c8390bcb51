// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules.h"

#include "ui/boxwriting.h"
#include "ui/numbers.h"
#include "ui/timebox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <optional>
#include <utility>

namespace timeentry {

namespace {

// What the user has typed into a box since it got the focus, for as long as the box shows the
// rule's rewrite of it with the caret at the end. The next key then goes on from what was
// typed rather than from the rewrite, so that typing a text key by key gives what writing the
// whole text gives.
class TypingMemory : public QObject {
public:
    explicit TypingMemory(QLineEdit* box)
        : QObject(box)
        , box_(box) {
        box->installEventFilter(this);
        // Qt reports a user's edit (textEdited) just before the change itself (textChanged).
        connect(box, &QLineEdit::textEdited, this, [this] { userEdit_ = keyTyped_; });
    }

    // True once, in the outermost run of the rule after a key typed: the nested runs inside it
    // come after the flag has been taken.
    bool takeUserEdit() { return std::exchange(userEdit_, false); }

    void ruleRewrote(const QString& typed) {
        typed_ = typed;
        shown_ = box_->text();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            typed_.reset();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu: // a paste with the mouse is no typing
            keyTyped_ = false;
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool backspace =
            key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier;
        keyTyped_ = backspace || isCharacter(*key);
        if (!keyTyped_ || !continuesTyping())
            return false;
        QString typed = *typed_;
        if (backspace)
            typed.chop(1);
        else
            typed += key->text();
        userEdit_ = true;
        box_->setText(typed);
        if (std::exchange(userEdit_, false)) // the text was already this: no rule ran
            ruleRewrote(typed);
        return true;
    }

private:
    bool continuesTyping() const {
        return typed_ && box_->text() == shown_ && !box_->hasSelectedText() &&
               box_->cursorPosition() == box_->text().size();
    }

    static bool isCharacter(const QKeyEvent& key) {
        const Qt::KeyboardModifiers commands =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        return key.text().size() == 1 && key.text().front().isPrint() &&
               !(key.modifiers() & commands);
    }

    QLineEdit* box_;
    bool keyTyped_ = false; // the key being handled types a character or takes one back
    bool userEdit_ = false;
    std::optional<QString> typed_;
    QString shown_;
};

// Runs `rule` on every change of the box's text, and keeps what the user types.
void attachRule(QLineEdit* box, std::function<void()> rule) {
    auto* memory = new TypingMemory(box);
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [memory, rule = std::move(rule)](const QString& typed) {
                         const bool byUser = memory->takeUserEdit();
                         rule();
                         if (byUser)
                             memory->ruleRewrote(typed);
                     });
}

} // namespace

void runHourRule(QLineEdit& box, const std::function<void()>& drawHint) {
    const ui::TimeBox hourBox(&box);
    const QString read = hourBox.text();
    double hour = ui::numericValue(read);
    if (hour == 0)
        hourBox.write(QStringLiteral("12"));
    else if (hour == 13)
        hourBox.write(QStringLiteral("1"));
    drawHint();
    // Read again only where the write above or the hint (through a nested run) changed it.
    if (hourBox.text() != read)
        hour = hourBox.value();
    ui::writeText(box, ui::twoDigit(hour));
}

void runMinuteRule(QLineEdit& box) {
    ui::writeText(box, ui::twoDigit(ui::TimeBox(&box).value()));
}

void attachHourRule(QLineEdit* box, std::function<void()> drawHint) {
    attachRule(box, [box, drawHint = std::move(drawHint)] { runHourRule(*box, drawHint); });
}

void attachMinuteRule(QLineEdit* box) {
    attachRule(box, [box] { runMinuteRule(*box); });
}

} // namespace timeentry
