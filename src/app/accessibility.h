// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shows assistive technology the main window as a child sees it: the clock face as a picture
// named とけい with the time it shows (in quiz mode not, since the boxes beneath then hold the
// answer), the quiz's message as a status line whose changes are announced, and, of the
// window's controls, only those that are neither covered nor outside the window.
void installAccessibility();

namespace ui {
class SurfaceLabel;
}
class QAbstractButton;
class QString;
struct MainWindowControls;

// The time and answer boxes, each with the range its rule keeps it in.
void describeBoxes(const MainWindowControls& c);

// Tells assistive technology of every new text of the message, for it to read out.
void announceChanges(ui::SurfaceLabel* message);
// Tells assistive technology a text to read out, the way the message's new texts are told.
void announce(ui::SurfaceLabel* message, const QString& text);

// Tells assistive technology of a button's new caption, in a form a screen reader can speak
// while the button has the focus.
void tellNewCaption(QAbstractButton* button);
