#include "spinners.h"

#include "ui/numbers.h"

#include <QLineEdit>

namespace timeentry {

void spin(QLineEdit& box, const Spinner& spinner) {
    if (ui::numericValue(box.text()) == spinner.wrapTest)
        box.setText(spinner.wrapText);
    // Read again: the box's rule has already run on the wrap text.
    box.setText(ui::plainDecimal(ui::numericValue(box.text()) + spinner.step));
}

} // namespace timeentry
