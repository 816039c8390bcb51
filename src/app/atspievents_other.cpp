#include "atspievents.h"

namespace atspi {

void tellShown(QAccessibleInterface*, bool) {
}
void tellName(QAccessibleInterface*, const QString&) {
}

} // namespace atspi
