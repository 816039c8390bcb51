// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The program's window in a browser page, which is all the page shows.
namespace webpage {

// Shows the window without a frame in the page's top left corner, at its own size: the page
// chooses the scale that makes it fill the page as far as it can, anew whenever the page changes
// shape, and the program's drawAtScale, which the page calls, draws it at that scale.
void show(QWidget& window);

// Once the program has ended the page says so and offers to start it again.
void showEnded();

} // namespace webpage
