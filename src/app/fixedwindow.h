#pragma once

class QWidget;

// Asks the window manager, as far as the platform has a way to ask, to let the user neither
// move nor resize the window, nor minimise or maximise it: only close it. Call it before the
// window is first mapped (from showEvent).
void pinInPlace(QWidget* window);
