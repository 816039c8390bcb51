#include "rules.h"

#include "ui/numbers.h"

#include <QLineEdit>

namespace timeentry {

void runHourRule(QLineEdit& box, const std::function<void()>& drawHint) {
    const double hour = ui::NumericValue(box.text());
    if (hour == 0)
        box.setText(QStringLiteral("12"));
    else if (hour == 13)
        box.setText(QStringLiteral("1"));
    drawHint();
    box.setText(ui::TwoDigit(ui::NumericValue(box.text())));
}

void runMinuteRule(QLineEdit& box) {
    box.setText(ui::TwoDigit(ui::NumericValue(box.text())));
}

void attachHourRule(QLineEdit* box, std::function<void()> drawHint) {
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, drawHint = std::move(drawHint)] { runHourRule(*box, drawHint); });
}

void attachMinuteRule(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { runMinuteRule(*box); });
}

} // namespace timeentry
