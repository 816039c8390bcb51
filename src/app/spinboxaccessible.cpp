// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spinboxaccessible.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

// Answers for a spin box by splitting the questions between two sources. Value, limits and steps
// come from the spin box itself, through its properties and step methods; everything about text,
// cursor and selection is passed on unchanged to the interface of the line edit inside it. A
// client first asks interface_cast() which interfaces there are, and whatever is not handled here
// falls back to the plain widget's answers.
SpinBoxAccessible::SpinBoxAccessible(QAbstractSpinBox* spinBox)
    : QAccessibleWidget(spinBox, QAccessible::SpinBox) {
}

QAbstractSpinBox* SpinBoxAccessible::spinBox() const {
    // The cast is unchecked; it holds because the constructor accepts nothing but a spin box.
    return static_cast<QAbstractSpinBox*>(widget());
}

QAccessibleTextInterface* SpinBoxAccessible::inner() const {
    // The line edit is looked up at each call rather than kept, so a box that has been replaced is
    // not used any longer. Both the line edit and its text interface must exist, as the result is
    // used without a check.
    return QAccessible::queryAccessibleInterface(spinBox()->findChild<QLineEdit*>())
        ->textInterface();
}

QAccessibleEditableTextInterface* SpinBoxAccessible::innerEditable() const {
    return QAccessible::queryAccessibleInterface(spinBox()->findChild<QLineEdit*>())
        ->editableTextInterface();
}

void* SpinBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Each base class lies at its own address within the object, and the caller turns the void
    // pointer straight back into the interface it asked for. The cast to that exact base is
    // therefore needed; a bare "this" would point to the wrong part.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    // Not every QAbstractSpinBox has a number: a QDateTimeEdit has no "value" property, and so
    // offers no value interface.
    if (type == QAccessible::ValueInterface && spinBox()->property("value").isValid())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SpinBoxAccessible::text(QAccessible::Text kind) const {
    // The value is read as displayed, with prefix and suffix: 50 with the suffix " %" gives "50
    // %", while currentValue() gives the bare 50.
    return kind == QAccessible::Value ? spinBox()->text() : QAccessibleWidget::text(kind);
}

QStringList SpinBoxAccessible::actionNames() const {
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void SpinBoxAccessible::doAction(const QString& actionName) {
    // A disabled spin box refuses the inherited actions too, not just the steps.
    if (!spinBox()->isEnabled())
        return;
    if (actionName == increaseAction())
        spinBox()->stepUp();
    else if (actionName == decreaseAction())
        spinBox()->stepDown();
    else
        QAccessibleWidget::doAction(actionName);
}

void SpinBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    inner()->selection(selectionIndex, startOffset, endOffset);
}
int SpinBoxAccessible::selectionCount() const {
    return inner()->selectionCount();
}
void SpinBoxAccessible::addSelection(int startOffset, int endOffset) {
    inner()->addSelection(startOffset, endOffset);
}
void SpinBoxAccessible::removeSelection(int selectionIndex) {
    inner()->removeSelection(selectionIndex);
}
void SpinBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    inner()->setSelection(selectionIndex, startOffset, endOffset);
}
int SpinBoxAccessible::cursorPosition() const {
    return inner()->cursorPosition();
}
void SpinBoxAccessible::setCursorPosition(int position) {
    inner()->setCursorPosition(position);
}
// Despite its name this overload returns a stretch of the line edit's text, not one of the
// descriptive texts chosen by kind above.
QString SpinBoxAccessible::text(int startOffset, int endOffset) const {
    return inner()->text(startOffset, endOffset);
}
QString SpinBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return inner()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}
QString SpinBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return inner()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
}
QString SpinBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return inner()->textAtOffset(offset, boundaryType, startOffset, endOffset);
}
int SpinBoxAccessible::characterCount() const {
    return inner()->characterCount();
}
QRect SpinBoxAccessible::characterRect(int offset) const {
    return inner()->characterRect(offset);
}
int SpinBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return inner()->offsetAtPoint(point);
}
void SpinBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    inner()->scrollToSubstring(startIndex, endIndex);
}
QString SpinBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return inner()->attributes(offset, startOffset, endOffset);
}
void SpinBoxAccessible::deleteText(int startOffset, int endOffset) {
    // Edits need the line edit's editable interface, a separate one from the text interface used
    // for reading.
    innerEditable()->deleteText(startOffset, endOffset);
}
void SpinBoxAccessible::insertText(int offset, const QString& text) {
    innerEditable()->insertText(offset, text);
}
void SpinBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    innerEditable()->replaceText(startOffset, endOffset, text);
}

QVariant SpinBoxAccessible::currentValue() const {
    // Read by name because QAbstractSpinBox declares no value; the same code thus serves QSpinBox
    // with its int and QDoubleSpinBox with its double.
    return spinBox()->property("value");
}
// The spin box itself keeps the value within its limits.
void SpinBoxAccessible::setCurrentValue(const QVariant& value) {
    // With a maximum of 255, setting 300 leaves 255. The variant is converted to the property's
    // own type where it can be.
    spinBox()->setProperty("value", value);
}
QVariant SpinBoxAccessible::maximumValue() const {
    return spinBox()->property("maximum");
}
QVariant SpinBoxAccessible::minimumValue() const {
    return spinBox()->property("minimum");
}
QVariant SpinBoxAccessible::minimumStepSize() const {
    // This is the amount by which the increase and decrease actions normally move the value.
    return spinBox()->property("singleStep");
}
