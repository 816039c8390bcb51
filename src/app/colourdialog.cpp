/*
 * Runs a colour picker and keeps the last confirmed colour as the starting point for the next run.
 */
#include "colourdialog.h"

#include "objectnames.h"

#include <QColorDialog>

ColourDialog::ColourDialog(QObject* parent)
    : QObject(parent) {
    setObjectName(objectNames::colourDialog);
}

std::optional<QColor> ColourDialog::choose(QWidget* parent) {
    QColorDialog dialog(colour_, parent);
    // Has to precede exec, which would otherwise block the whole application's windows.
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    colour_ = dialog.selectedColor();
    return colour_;
}
