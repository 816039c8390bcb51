// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace ui {
class WidgetLabel;
}
class QLabel;

// The version window: the program's name and version beside the right-answer mark. It has no
// owner, so it outlives the main window, and it goes away (is unloaded) when closed.
class VersionWindow : public QWidget {
    Q_OBJECT

public:
    VersionWindow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();

    QLabel* picture_;
    ui::WidgetLabel* title_;
    ui::WidgetLabel* message_;
};
