// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boxaccessible.h"

#include "ui/numbers.h"

#include <QLineEdit>
#include <QTimer>

BoxAccessible::BoxAccessible(QLineEdit* box, int minimum, int maximum)
    : QAccessibleWidget(box, QAccessible::EditableText)
    , minimum_(minimum)
    , maximum_(maximum) {
}

QLineEdit* BoxAccessible::box() const {
    return static_cast<QLineEdit*>(widget());
}

void* BoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString BoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(kind);
}

QAccessible::State BoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.selectableText = true;
    return state;
}

void BoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + box()->selectedText().size();
    }
}

int BoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void BoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void BoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        box()->deselect();
}

void BoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int n = characterCount();
    if (selectionIndex != 0 || startOffset < 0 || endOffset > n || startOffset > endOffset)
        return;
    box()->setSelection(startOffset, endOffset - startOffset);
}

int BoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void BoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString BoxAccessible::text(int startOffset, int endOffset) const {
    const int n = characterCount();
    if (endOffset == -1)
        endOffset = n;
    if (startOffset < 0 || endOffset > n || startOffset > endOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

QString BoxAccessible::span(int start, int end, int* startOffset, int* endOffset) const {
    if (start < 0 || end > characterCount() || start >= end) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = start;
    *endOffset = end;
    return box()->text().mid(start, end - start);
}

// The boxes hold at most a few digits with no blank: the whole text is one word, sentence,
// line and paragraph, with nothing before or after it.
QString BoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    const int n = characterCount();
    if (offset < 0 || offset > n)
        return span(-1, -1, startOffset, endOffset);
    if (boundaryType == QAccessible::CharBoundary)
        return span(offset, offset + 1, startOffset, endOffset);
    return span(0, n, startOffset, endOffset);
}

QString BoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    if (boundaryType == QAccessible::CharBoundary && offset >= 1 && offset <= characterCount())
        return span(offset - 1, offset, startOffset, endOffset);
    return span(-1, -1, startOffset, endOffset);
}

QString BoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    if (boundaryType == QAccessible::CharBoundary && offset >= 0)
        return span(offset + 1, offset + 2, startOffset, endOffset);
    return span(-1, -1, startOffset, endOffset);
}

int BoxAccessible::characterCount() const {
    return int(box()->text().size());
}

// Measured from the caret, which the box itself places.
QRect BoxAccessible::characterRect(int offset) const {
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size())
        return {};
    const QFontMetrics metrics = box()->fontMetrics();
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int origin = caret.center().x() - metrics.horizontalAdvance(text.left(cursorPosition()));
    const int left = origin + metrics.horizontalAdvance(text.left(offset));
    const QRect character(left, caret.top(), metrics.horizontalAdvance(text.at(offset)),
                          caret.height());
    return {box()->mapToGlobal(character.topLeft()), character.size()};
}

int BoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = box()->mapFromGlobal(point);
    if (!box()->rect().contains(local))
        return -1;
    return box()->cursorPositionAt(local);
}

void BoxAccessible::scrollToSubstring(int, int) {
}

QString BoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    const int n = characterCount();
    *startOffset = offset < 0 || offset > n ? -1 : 0;
    *endOffset = offset < 0 || offset > n ? -1 : n;
    return {};
}

QVariant BoxAccessible::currentValue() const {
    return int(ui::numericValue(box()->text()));
}

// Written as typed: the box's rule brings the number into its range and form.
void BoxAccessible::setCurrentValue(const QVariant& value) {
    box()->setText(QString::number(value.toInt()));
}

// Told once the write has ended: a write that the box's rule rewrites (0 to 12), or Page Up's
// five steps, tell only the value the box is left with.
void announceValues(QLineEdit* box) {
    auto* pending = new QTimer(box);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, box, [box, told = QString()]() mutable {
        if (box->text() == told)
            return;
        told = box->text();
        QAccessibleValueChangeEvent changed(box, int(ui::numericValue(told)));
        QAccessible::updateAccessibility(&changed);
    });
    QObject::connect(box, &QLineEdit::textChanged, pending, [pending] {
        if (QAccessible::isActive())
            pending->start();
    });
}
