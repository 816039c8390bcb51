#include "fixedwindow.h"

// Other platforms offer no request beyond the fixed size and the missing minimise and
// maximise buttons that the window's flags already give.
void pinInPlace(QWidget*) {
}
