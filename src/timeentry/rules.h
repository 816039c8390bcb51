// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QLineEdit;

// The change rules that keep the time and answer boxes in two-digit form. Each runs inside
// the write that changed the box's text and may write the box again, which runs it again,
// nested; a write of the text the box already holds runs nothing and so ends the chain.
// docs/nesting.md describes how the rules, the hint and pauses run inside one another.
namespace timeentry {

// Hour boxes: 0 becomes 12 and 13 becomes 1; drawHint runs once in every run of the rule.
void runHourRule(QLineEdit& box, const std::function<void()>& drawHint);
void runMinuteRule(QLineEdit& box);

// Runs the rule on every change of the box's text, typed or written by code.
//
// Typing: once the rule has rewritten what the user typed (0 became 12, 1 became 01), the
// next key goes on from what was typed, not from the rewrite, as long as the caret stands at
// the end: 0 then 7 gives 07 (not 127), 1 then 2 gives 12, - then 5 gives -05, exactly what
// writing the whole text gives. Backspace takes back the last key typed. Any other edit
// (a click elsewhere in the box, a selection, a paste) works on the box's text as it stands.
void attachHourRule(QLineEdit* box, std::function<void()> drawHint);
void attachMinuteRule(QLineEdit* box);

} // namespace timeentry
