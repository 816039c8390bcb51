// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boxaccessible.h"

#include "ui/numbers.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// Presents a line edit to assistive technology as text, as editable text and, once it has a range,
// as a value. Questions about the text go through readableText, so offsets count within a text
// that is empty unless the echo mode is Normal. Edits by offset meet in edit, which the box's
// validator can refuse, while a number set as a value is clamped and written directly. The range
// lives in two dynamic properties of the box, shared by setValueRange and the value methods.
// announceValues works apart from the interface object, on the box's own signal.
const char* const minimumProperty = "miltokaValueMinimum";
const char* const maximumProperty = "miltokaValueMaximum";

// Where the items of the text begin, and its end: 0 < … < n. Lines and paragraphs are the whole
// text, which a line edit holds on one line.
QList<int> itemEdges(const QString& text, QAccessible::TextBoundaryType boundaryType) {
    // For words, "12 34" gives 0, 2, 3, 5: the space is an item of its own.
    QList<int> edges = {0};
    if (boundaryType == QAccessible::LineBoundary ||
        boundaryType == QAccessible::ParagraphBoundary || boundaryType == QAccessible::NoBoundary) {
        edges.append(int(text.size()));
        return edges;
    }
    const auto type = boundaryType == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                      : boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                  : QTextBoundaryFinder::Sentence;
    // toNextBoundary answers -1 past the last boundary, which ends the loop.
    QTextBoundaryFinder finder(type, text);
    // Each step moves forward or ends: at most one step a character.
    for (int next = int(finder.toNextBoundary()); next > 0 && next <= text.size();
         next = int(finder.toNextBoundary()))
        edges.append(next);
    // The last edge must be the text's end, since item takes each item as the stretch between two
    // neighbouring edges.
    if (edges.last() != text.size())
        edges.append(int(text.size()));
    return edges;
}

} // namespace

BoxAccessible::BoxAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {
}

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit* BoxAccessible::box() const {
    return static_cast<QLineEdit*>(widget());
}

QString BoxAccessible::readableText() const {
    return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
}

// Each base sits at its own address within the object, so the pointer must be cast to the exact
// interface before it becomes a void*. The value interface is offered only after setValueRange has
// given the box its properties.
void* BoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    if (type == QAccessible::ValueInterface && box()->property(minimumProperty).isValid())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString BoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        if (box()->echoMode() == QLineEdit::Normal)
            return box()->text();
        // A hidden text is told as one asterisk a character; NoEcho tells not even the length.
        if (box()->echoMode() != QLineEdit::NoEcho)
            return QString(box()->text().size(), QLatin1Char('*'));
        return {};
    }
    const QString text = QAccessibleWidget::text(kind);
    // An empty box's hint serves as description where none has been set.
    if (text.isEmpty() && kind == QAccessible::Description)
        return box()->placeholderText();
    return text;
}

void BoxAccessible::setText(QAccessible::Text kind, const QString& text) {
    // Setting the value replaces the whole text through edit, so a read-only box or a refusing
    // validator leaves it as it was.
    if (kind == QAccessible::Value)
        edit(0, int(box()->text().size()), text);
    else
        QAccessibleWidget::setText(kind, text);
}

QAccessible::State BoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box()->isReadOnly();
    state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void BoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // The end is exclusive: "23" selected in "1234" gives 1 and 3. Without a selection both stay
    // 0.
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + int(box()->selectedText().size());
    }
}

int BoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

// A line edit holds one selection, so adding one replaces what was selected.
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
    // The box wants a start and a length: offsets 1 and 3 become 1 and 2.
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
    return readableText().mid(startOffset, endOffset - startOffset);
}

// An offset of -2 is the caret's, -1 the end of the text. At the end of the text the item is
// the last one, so that the word at the caret after the last digit is the number; there is no
// character there.
QString BoxAccessible::item(int offset, QAccessible::TextBoundaryType boundaryType, int shift,
                            int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    // A password reads as empty here, so n is 0 and no item of it is given.
    const QString text = readableText();
    const int n = int(text.size());
    if (offset == -2)
        offset = cursorPosition();
    if (offset == -1)
        offset = n;
    if (offset < 0 || offset > n || n == 0)
        return {};
    const QList<int> edges = itemEdges(text, boundaryType);
    const int items = int(edges.size()) - 1;
    // The last edge not beyond the offset begins the item. With edges 0, 2, 3, 5 and offset 3,
    // upper_bound stops at the 5, index 3, and one less is item 2, from 3 to 5.
    int index = int(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
    // At the end upper_bound gives items, one past the last item. Characters keep that, so there
    // is none at the end, yet a shift of -1 finds the last one. Other kinds step back: "12" has
    // the word edges 0 and 2, and offset 2 gives item 0.
    if (offset == n)
        index = boundaryType == QAccessible::CharBoundary ? items : items - 1;
    index += shift;
    if (index < 0 || index >= items)
        return {};
    *startOffset = edges[index];
    *endOffset = edges[index + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

QString BoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    return item(offset, boundaryType, 0, startOffset, endOffset);
}

QString BoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return item(offset, boundaryType, -1, startOffset, endOffset);
}

QString BoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    return item(offset, boundaryType, 1, startOffset, endOffset);
}

int BoxAccessible::characterCount() const {
    return int(readableText().size());
}

// Measured from the caret, which the box itself places.
QRect BoxAccessible::characterRect(int offset) const {
    const QString text = readableText();
    if (offset < 0 || offset >= text.size())
        return {};
    const QFontMetrics metrics = box()->fontMetrics();
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Where the text's first character begins, in the box's coordinates. With the caret at x 40
    // after two digits 8 wide, it is 24, and the character at offset 1 begins at 32. As the caret
    // moves with a scrolled text, so does this.
    const int origin = caret.center().x() - metrics.horizontalAdvance(text.left(cursorPosition()));
    const int left = origin + metrics.horizontalAdvance(text.left(offset));
    const QRect character(left, caret.top(), metrics.horizontalAdvance(text.at(offset)),
                          caret.height());
    // The answer is in screen coordinates, as offsetAtPoint takes its point.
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
    // No attributes are told, so the whole text is a single run; an offset outside it gives -1 for
    // both ends.
    const int n = characterCount();
    *startOffset = offset < 0 || offset > n ? -1 : 0;
    *endOffset = offset < 0 || offset > n ? -1 : n;
    return {};
}

// Offsets are measured here against the box's real text, not the readable one. Equal offsets
// insert: "5" at 1 in "12" makes "152". An empty text deletes.
void BoxAccessible::edit(int startOffset, int endOffset, const QString& text) {
    QString edited = box()->text();
    // setText would write even to a read-only box, so that is checked here.
    if (startOffset < 0 || endOffset > edited.size() || startOffset > endOffset ||
        box()->isReadOnly())
        return;
    edited.replace(startOffset, endOffset - startOffset, text);
    if (const QValidator* validator = box()->validator()) {
        int position = 0;
        // An Intermediate text is refused too. The validator gets the text by reference, so what
        // is written below is edited as it leaves it.
        if (validator->validate(edited, position) != QValidator::Acceptable)
            return;
    }
    box()->setText(edited);
}

void BoxAccessible::deleteText(int startOffset, int endOffset) {
    edit(startOffset, endOffset, {});
}

void BoxAccessible::insertText(int offset, const QString& text) {
    edit(offset, offset, text);
}

void BoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    edit(startOffset, endOffset, text);
}

// A whole number, but as a double: a typed number may lie beyond what an int holds.
QVariant BoxAccessible::currentValue() const {
    // A fraction is cut towards zero: 3.9 is told as 3.
    return std::trunc(ui::numericValue(box()->text()));
}

QVariant BoxAccessible::minimumValue() const {
    return box()->property(minimumProperty);
}

QVariant BoxAccessible::maximumValue() const {
    return box()->property(maximumProperty);
}

// Written as typed, within the limits: the box's rule brings the number into its form. What is
// no number changes nothing.
void BoxAccessible::setCurrentValue(const QVariant& value) {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        return;
    // With limits 1 and 12, 7.6 becomes 8 and 75 becomes 12. The limits were stored as ints, so
    // the result fits one.
    const double limited =
        std::clamp(std::round(number), minimumValue().toDouble(), maximumValue().toDouble());
    box()->setText(QString::number(int(limited)));
}

// The minimum must not exceed the maximum, as std::clamp requires. Call this before a client asks
// for the value interface.
void setValueRange(QLineEdit* box, int minimum, int maximum) {
    box->setProperty(minimumProperty, minimum);
    box->setProperty(maximumProperty, maximum);
}

// Told once the write has ended: a write that the box's rule rewrites (0 to 12), or Page Up's
// five steps, tell only the value the box is left with.
void announceValues(QLineEdit* box) {
    // As the box's child, the timer goes with it. An interval of 0 lets it fire once control is
    // back in the event loop, after the changes made in one go.
    auto* pending = new QTimer(box);
    pending->setSingleShot(true);
    pending->setInterval(0);
    // told keeps the last announced text between firings, so a text changed and changed back in
    // one go is not announced again.
    QObject::connect(pending, &QTimer::timeout, box, [box, told = QString()]() mutable {
        if (box->text() == told)
            return;
        told = box->text();
        QAccessibleValueChangeEvent changed(box, std::trunc(ui::numericValue(told)));
        QAccessible::updateAccessibility(&changed);
    });
    // With no client listening the timer is not started, and told stays as it was.
    QObject::connect(box, &QLineEdit::textChanged, pending, [pending] {
        if (QAccessible::isActive())
            pending->start();
    });
}
