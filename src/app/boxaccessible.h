// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// What assistive technology is told of a time or answer box: its whole text as one word and
// one line, and its number as a value between the box's limits. Qt's own interface for a line
// edit loops for ever when asked for the word at the end of a short text; this one answers
// every boundary query from the text alone.
class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleValueInterface {
public:
    BoxAccessible(QLineEdit* box, int minimum, int maximum);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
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

    // Value
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override { return maximum_; }
    QVariant minimumValue() const override { return minimum_; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit* box() const;
    // The span [start, end) of the text, or none (-1, -1) when it is empty.
    QString span(int start, int end, int* startOffset, int* endOffset) const;

    int minimum_;
    int maximum_;
};

// Tells assistive technology of every new value of the box, for it to read the whole of it.
void announceValues(QLineEdit* box);
