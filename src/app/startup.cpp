#include "form1.h"

#include "clockface/geometry.h"
#include "ui/numbers.h"
#include "ui/optiongroup.h"
#include "ui/palette.h"
#include "ui/surface.h"
#include "ui/surfaceline.h"
#include "ui/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Frames fill with the window role, buttons (check boxes, options) with the button role.
void setBackColor(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
}

} // namespace

void Form1::paintBackgroundGroup(const QColor& colour) {
    c_.surface->setBackColor(colour);
    const QList<QWidget*> group = {c_.Frame1,     c_.Frame2,     c_.Frame3,     c_.Frame4,
                                   c_.Check1,     c_.Check2,     c_.Check3,     c_.Option1[0],
                                   c_.Option1[1], c_.Option1[2], c_.Option3[0], c_.Option3[1],
                                   c_.Frame5};
    for (QWidget* member : group)
        setBackColor(member, colour);
}

void Form1::startUp() {
    paintBackgroundGroup(ui::PaletteColour(15));
    state_.animateOn = true;

    c_.Text4->setText(QStringLiteral("0"));
    c_.Text5->setText(QStringLiteral("0"));

    c_.mnuL[0]->setChecked(true);
    c_.mnuL[1]->setChecked(false);
    c_.mnuL[2]->setChecked(false);

    state_.stepMinutes = 1;

    const double clientWidth = ui::toTwips(c_.surface->width());
    c_.Line3->setX2(clientWidth);
    c_.Line4->setX2(clientWidth);

    for (ui::SurfaceLine* hand : {c_.Ji, c_.Hun, c_.Byou}) {
        hand->setX1(clockface::centreX);
        hand->setY1(clockface::centreY);
    }

    dial_.build();

    const QString now = timeOfDay_();
    c_.Text1->setText(now.mid(0, 2));
    c_.Text2->setText(now.mid(3, 2));
    const double hour = ui::NumericValue(c_.Text1->text());
    if (hour > 12)
        c_.Text1->setText(ui::PlainDecimal(hour - 12));

    c_.Option3Group->select(0);
    c_.Option1Group->select(0);
    SetHands();
}
