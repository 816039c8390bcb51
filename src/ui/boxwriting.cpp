// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boxwriting.h"

#include <QLineEdit>

namespace ui {

namespace {

bool wouldStayTheSame(const QLineEdit& box, const QString& text) {
    // setText also resets the caret, selection, undo history and modified flag, so equal text
    // alone is not enough: 07 with the caret after the 0 is still written.
    return box.text() == text && box.cursorPosition() == text.size() && !box.hasSelectedText() &&
           !box.isUndoAvailable() && !box.isRedoAvailable() && !box.isModified() && !box.hasFocus();
}

} // namespace

void writeText(QLineEdit& box, const QString& text) {
    if (!wouldStayTheSame(box, text))
        box.setText(text);
}

} // namespace ui
