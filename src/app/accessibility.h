// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shows assistive technology the main window as a child sees it: the clock face as a picture
// named とけい with the time its hands show (in quiz mode, where the hands point instead, since
// the boxes beneath then hold the answer), the quiz's message as a status line whose changes are
// announced, and, of the window's controls, only those that are neither covered nor outside the
// window; and every text box of the program, in any window, through an interface that answers every
// query.
void installAccessibility();

namespace ui {
class SurfaceLabel;
}
class QAbstractButton;
struct MainWindowControls;

// The time and answer boxes, each with the range its rule keeps it in, as its value's limits.
void describeBoxes(const MainWindowControls& c);

class Announcer;
// Tells assistive technology of every new text of the message, for it to read out, through the
// announcer it returns, which the window's other announcements share.
Announcer* announceChanges(ui::SurfaceLabel* message);

// Tells assistive technology of a button's new caption, in a form a screen reader can speak
// while the button has the focus.
void tellNewCaption(QAbstractButton* button);
