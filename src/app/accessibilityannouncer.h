// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QAccessibleInterface;
namespace ui {
class SurfaceLabel;
}

// What a screen reader is told to say besides what it reads of the controls with the focus:
// the quiz's news, the time a button has moved the hands to, the steps of the walk-through.
// What is announced in one turn of the event loop is said as one text once the turn is over:
// a screen reader may drop an announcement that follows another from the same program at once
// (Orca 48 does within 0.1 s), as the score follows the mark; told after the turn, it also
// comes after the quiz button's new caption, which would cut it short. While held, texts wait
// and are said together when the last hold ends. Before Qt 6.8, which cannot announce, each
// announcement is the name of a hidden notification of the status line's that appears.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(ui::SurfaceLabel* statusLine);

    void announce(const QString& text);

    // Keeps the announcements waiting for as long as it lives.
    class Hold {
    public:
        explicit Hold(Announcer* announcer);
        Hold(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        QPointer<Announcer> announcer_;
    };
    [[nodiscard]] Hold hold() { return Hold(this); }

    // The last text announced: the notification's name.
    QString text() const { return text_; }

private:
    void sayLater();
    void say();

    QStringList pending_;
    QString text_;
    int holds_ = 0;
    bool queued_ = false;
};

// The interface of the notification that appears for each announcement before Qt 6.8, or none
// for an object that is no announcer.
QAccessibleInterface* announcerAccessible(QObject* object);
