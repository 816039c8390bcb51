// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLineEdit;
class QString;

namespace ui {

// Writes a text into a box, as QLineEdit::setText does. A box that already shows the text,
// with the caret at its end, nothing selected, nothing to undo or redo, unmodified and without
// the focus (so with no input composing in it), is left alone: writing the text again would
// change nothing that can be seen or done, yet costs about as much as a change. The live clock
// writes its unchanged hour and minute ten times a second, and every rule its own result.
void writeText(QLineEdit& box, const QString& text);

} // namespace ui
