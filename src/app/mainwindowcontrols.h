// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

class ColourDialog;
class Covering;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ui {
class OptionGroup;
class Surface;
class SurfaceCircle;
class SurfaceLabel;
class SurfaceLine;
class WidgetLabel;
} // namespace ui

// A box's ▲ and ▼.
struct Spinners {
    QPushButton* up = nullptr;
    QPushButton* down = nullptr;
};

// Every control of the main window. Their object names are listed in objectnames.h.
struct MainWindowControls {
    ui::Surface* surface = nullptr;
    // Which controls lie over which, and so which of them can be reached.
    Covering* covering = nullptr;

    // The readout: the panel that covers it while the digital clock is off, the quiz's
    // button and message, the time boxes with their spinners, and the answer boxes (with
    // spinners 2 and 3 of each group) exactly over them.
    QFrame* titlePanel = nullptr;
    ui::WidgetLabel* titleLabel = nullptr;
    QPushButton* quizButton = nullptr;
    ui::SurfaceLabel* messageLabel = nullptr;
    QLineEdit* hourBox = nullptr;
    QLineEdit* minuteBox = nullptr;
    QLineEdit* secondBox = nullptr; // never shown: it carries the live clock's seconds
    QLineEdit* answerHourBox = nullptr;
    QLineEdit* answerMinuteBox = nullptr;
    ui::SurfaceLabel* colonLabel = nullptr;
    Spinners hourSpinners;
    Spinners minuteSpinners;
    Spinners answerHourSpinners;
    Spinners answerMinuteSpinners;

    QGroupBox* stepFrame = nullptr;
    QPushButton* forwardButton = nullptr;
    QPushButton* backButton = nullptr;
    std::array<QRadioButton*, 2> stepSizeOptions{}; // one minute, five minutes
    ui::OptionGroup* stepSizeGroup = nullptr;

    // The quiz's score panel, in the step frame's place: an answer slot for each question's
    // mark, and the right and wrong pictures beside their tallies.
    QGroupBox* scoreFrame = nullptr;
    QGroupBox* pointsFrame = nullptr;
    std::array<QLabel*, 10> answerSlots{};
    QLabel* rightMark = nullptr;
    QLabel* wrongMark = nullptr;
    ui::WidgetLabel* rightTally = nullptr;
    ui::WidgetLabel* wrongTally = nullptr;

    QPushButton* readButton = nullptr;

    QGroupBox* featureFrame = nullptr;
    QCheckBox* minuteDialCheck = nullptr;
    QCheckBox* hintCheck = nullptr;
    QCheckBox* digitalClockCheck = nullptr;

    QGroupBox* modeFrame = nullptr;
    std::array<QRadioButton*, 3> modeOptions{}; // practice, clock, quiz
    ui::OptionGroup* modeGroup = nullptr;

    QPushButton* exitButton = nullptr;

    // Drawn on the surface: the menu bar's lower edge, the hands, the rim, the templates the
    // dial copies its labels from, and the unit labels of the minute dial.
    ui::SurfaceLine* shadowLine = nullptr;
    ui::SurfaceLine* highlightLine = nullptr;
    ui::SurfaceLine* hourHand = nullptr;
    ui::SurfaceLine* minuteHand = nullptr;
    ui::SurfaceLine* secondHand = nullptr;
    ui::SurfaceCircle* rim = nullptr;
    ui::SurfaceLabel* numeralTemplate = nullptr;
    ui::SurfaceLabel* minuteLabelTemplate = nullptr;
    ui::SurfaceLabel* dotTemplate = nullptr;
    ui::SurfaceLabel* hourUnitLabel = nullptr;
    ui::SurfaceLabel* minuteUnitLabel = nullptr;

    QTimer* liveClockTimer = nullptr;
    ColourDialog* colourDialog = nullptr;

    QAction* colourAction = nullptr;
    QAction* animationAction = nullptr;
    std::array<QAction*, 4> levelActions{}; // easy, normal, hard, master
    QAction* helpAction = nullptr;
    QAction* versionAction = nullptr;
};

// Creates the window's controls with their places, texts, fonts, colours and states, stacked
// and in keyboard focus order.
MainWindowControls createMainWindowControls(QMainWindow* window);
