// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/task.h"

#include <QColor>
#include <QObject>

#include <optional>

class QWidget;

// The colour-picker of the main window. It remembers its colour for as long as the window
// lives: black before the first use, afterwards the colour last confirmed with OK.
class ColourDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color)

public:
    explicit ColourDialog(QObject* parent);

    QColor color() const { return colour_; }

    // Shows the standard colour dialog, modal over the parent, opening on the remembered
    // colour. The chosen colour after OK; nothing after Cancel, which changes nothing.
    ui::Task<std::optional<QColor>> choose(QWidget* parent);

private:
    QColor colour_ = Qt::black;
};
