#pragma once

#include <functional>

class QLineEdit;

// The change rules that keep the time and answer boxes in two-digit form. Each runs inside
// the write that changed the box's text and may write the box again, which runs it again,
// nested; a write of the text the box already holds runs nothing and so ends the chain.
namespace timeentry {

// Hour boxes: 0 becomes 12 and 13 becomes 1; drawHint runs once in every run of the rule.
void runHourRule(QLineEdit& box, const std::function<void()>& drawHint);
void runMinuteRule(QLineEdit& box);

// Runs the rule on every change of the box's text, typed or written by code.
void attachHourRule(QLineEdit* box, std::function<void()> drawHint);
void attachMinuteRule(QLineEdit* box);

} // namespace timeentry
