#include "spinners.h"

#include "ui/numbers.h"

#include <QLineEdit>

namespace timeentry {

void spin(QLineEdit& box, const Spinner& spinner) {
    if (ui::NumericValue(box.text()) == spinner.wrapTest)
        box.setText(spinner.wrapText);
    // Read again: the box's rule has already run on the wrap text.
    box.setText(ui::PlainDecimal(ui::NumericValue(box.text()) + spinner.step));
}

} // namespace timeentry
