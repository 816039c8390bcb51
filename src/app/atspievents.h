// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QString;

// Events that Qt's AT-SPI bridge does not send, or sends in a form a screen reader cannot
// use, sent on the bridge's own connection. Where there is no AT-SPI they do nothing.
namespace atspi {

// An object has come into view or gone out of it: both its showing and its visible state.
void tellShown(QAccessibleInterface* object, bool shown);

// An object's new name, carried in the event itself (Qt 6.4's bridge sends the object in its
// place, which a screen reader cannot speak).
void tellName(QAccessibleInterface* object, const QString& name);

// Qt 6.4's bridge answers a text object's GetBoundedRanges with a type it never registered with
// D-Bus: the answer cannot be sent and the screen reader waits out its time limit. Once a text
// object exists this registers the type, so that the answer, always an empty list, goes out.
void answerBoundedRanges(QAccessibleInterface* textObject);

} // namespace atspi
