// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// What assistive technology is told of a text box, any in the program, those inside Qt's own
// dialogs and spin boxes included: Qt 6.4's interface for a line edit loops for ever when asked
// for the word at the end of a short text. This one finds every boundary from the text's items
// in a bounded number of steps. A box given a range (the time and answer boxes) also tells its
// number as a value between its limits.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface,
                      public QAccessibleValueInterface {
public:
    explicit BoxAccessible(QLineEdit* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Editable text
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Value, for a box with a range
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit* box() const;
    // The text a screen reader may read: none of a password.
    QString readableText() const;
    // The item of the boundary's kind that holds the offset, moved by shift items (-1 the one
    // before, 1 the one after); none (-1, -1) where there is no such item.
    QString item(int offset, QAccessible::TextBoundaryType boundaryType, int shift,
                 int* startOffset, int* endOffset) const;
    // Replaces [start, end) of the text, where the box's validator accepts what comes of it.
    void edit(int startOffset, int endOffset, const QString& text);
};

// Gives a time or answer box its range: a screen reader is told its number as a value between
// the limits, and a value set through the interface is brought within them.
void setValueRange(QLineEdit* box, int minimum, int maximum);

// Tells assistive technology of every new value of the box, for it to read the whole of it.
void announceValues(QLineEdit* box);
