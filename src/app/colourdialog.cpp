// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourdialog.h"

#include "objectnames.h"

#include "ui/modaldialog.h"

#include <QColorDialog>

// Runs the standard colour dialog as a coroutine and keeps the accepted colour for the next
// opening.
ColourDialog::ColourDialog(QObject* parent)
    : QObject(parent) {
    setObjectName(objectNames::colourDialog);
}

ui::Task<std::optional<QColor>> ColourDialog::choose(QWidget* parent) {
    // The dialog lives in the coroutine's frame, so it outlasts the wait below.
    QColorDialog dialog(colour_, parent);
    dialog.setWindowModality(Qt::WindowModal);
    if (co_await ui::showModal(dialog) != QDialog::Accepted)
        co_return std::nullopt;
    colour_ = dialog.selectedColor();
    co_return colour_;
}
