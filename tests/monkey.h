// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fakepauseclock.h"

#include "app/mainwindow.h"
#include "app/objectnames.h"
#include "ui/surface.h"
#include "ui/surfaceline.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <functional>

// Random user actions on the real window, as a hostile tester's hands: clicks on every visible,
// enabled button, check box and option (but おわる, which would end the run), typing and
// writing awkward texts into the four boxes, hands pressed and dragged about the window, the
// menu items, the colour dialog accepted and
// cancelled, the version window opened and closed. The same seed gives the same actions; the
// last ones are kept to be replayed after a failure.
class Monkey {
public:
    Monkey(MainWindow& window, quint32 seed)
        : window_(window)
        , random_(seed) {
        // QAbstractButton takes in push buttons, check boxes and radio buttons alike. The list is
        // made once, so a button created later is not clicked.
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->objectName() != objectNames::exitButton)
                buttons_ << button;
        const MainWindowControls& c = window.controls();
        boxes_ << c.hourBox << c.minuteBox << c.answerHourBox << c.answerMinuteBox;
        actions_ << c.animationAction;
        for (QAction* level : c.levelActions)
            actions_ << level;
        actions_ << c.colourAction << c.versionAction;
    }

    void act() {
        const int kind = int(random_.bounded(11));
        if (kind < 6)
            clickSomeButton();
        else if (kind < 8)
            typeIntoSomeBox();
        else if (kind < 9)
            triggerSomeMenuItem();
        else if (kind < 10)
            dragSomeHand();
        else
            note(QStringLiteral("events"));
        QCoreApplication::processEvents();
    }

    // One time in `odds`, a chance to act from inside a pause (a run of the hands or the
    // walk-through), as a pupil clicking while the hands move would.
    bool chance(int odds) { return random_.bounded(quint32(odds)) == 0; }

    QStringList lastActions() const { return {recent_.begin(), recent_.end()}; }

private:
    template <typename T> T pick(const QList<T>& list) {
        // The list must not be empty, since even index 0 would then be out of range.
        return list.at(int(random_.bounded(quint32(list.size()))));
    }

    void note(const QString& action) {
        recent_.push_back(action);
        // The 31st action pushes out the oldest, so at most 30 are kept.
        if (recent_.size() > 30)
            recent_.pop_front();
    }

    void clickSomeButton() {
        QAbstractButton* button = pick(buttons_);
        // click() refuses a disabled button but would press a hidden one, so visibility has to be
        // tested here. A button that is passed over leaves no note, though its draw is spent.
        if (!button->isVisible() || !button->isEnabled())
            return;
        // Noted before the click, so that the list names this action even if the click fails
        // midway, and actions started from inside it come after it.
        note(QStringLiteral("click %1").arg(button->objectName()));
        button->click();
    }

    void typeIntoSomeBox() {
        // The four hundred nines exceed the largest double, about 1.8e308, while the thirty-digit
        // text is still in range but too long to be held exactly.
        static const QStringList awkwardTexts = {"",
                                                 "0",
                                                 "7",
                                                 "13",
                                                 "20",
                                                 "-1",
                                                 "12.5",
                                                 "1e3",
                                                 "ab",
                                                 "３０",
                                                 " 7",
                                                 "-",
                                                 "99999",
                                                 "59",
                                                 "60",
                                                 "00",
                                                 "\t",
                                                 "😀",
                                                 "0x1",
                                                 "007",
                                                 "123",
                                                 "1/2",
                                                 "\x01",
                                                 "+5",
                                                 "5",
                                                 "45",
                                                 "11",
                                                 "123456789012345678901234567890",
                                                 QString(400, QLatin1Char('9'))};
        QLineEdit* box = pick(boxes_);
        const QString text = pick(awkwardTexts);
        // setText replaces the whole text at once and does not emit textEdited. Key presses go
        // through the box's own input handling, so its rule meets every text in between.
        if (random_.bounded(2) == 0) {
            note(QStringLiteral("write %1 \"%2\"").arg(box->objectName(), text));
            box->setText(text);
            return;
        }
        note(QStringLiteral("type %1 \"%2\"").arg(box->objectName(), text));
        // With the old text selected, the first character accepted replaces it. An empty text
        // sends no key and so leaves the box as it was.
        box->selectAll();
        // Split by code point, so that the emoji, two UTF-16 units, arrives as one key press and
        // not as two halves.
        for (char32_t character : text.toUcs4()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            QString::fromUcs4(&character, 1));
            QCoreApplication::sendEvent(box, &press);
        }
    }

    // A press on or near a hand, whether it can be taken or not, a few moves anywhere in the
    // window and the release, through the window system.
    void dragSomeHand() {
        const MainWindowControls& c = window_.controls();
        const ui::SurfaceLine* hand = random_.bounded(2) == 0 ? c.hourHand : c.minuteHand;
        const double along = 0.2 + 0.8 * random_.generateDouble();
        const auto jitter = [this] { return int(random_.bounded(41)) - 20; };
        const QPoint press(int((2700 + (hand->x2() - 2700) * along) / 15) + jitter(),
                           int((3000 + (hand->y2() - 3000) * along) / 15) + jitter());
        const auto inWindow = [&](QPoint onSurface) {
            return c.surface->mapTo(&window_, onSurface);
        };
        const auto anywhere = [&] {
            return inWindow(QPoint(int(random_.bounded(682)), int(random_.bounded(399))));
        };
        QList<QPoint> path{inWindow(press)};
        for (int moves = int(random_.bounded(8)); moves >= 0; --moves)
            path << anywhere();
        QStringList places;
        for (const QPoint& point : path)
            places << QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
        note(QStringLiteral("drag %1").arg(places.join(QStringLiteral(" "))));
        QWindow* handle = window_.windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, path.first());
        for (qsizetype i = 1; i + 1 < path.size(); ++i)
            QTest::mouseMove(handle, path[i]);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, path.last());
    }

    void triggerSomeMenuItem() {
        QAction* action = pick(actions_);
        note(QStringLiteral("menu %1").arg(action->objectName()));
        if (action->objectName() == objectNames::colourAction) {
            // Both values are drawn here and not in the timer, which keeps the order of draws
            // independent of when the timer fires.
            const bool accept = random_.bounded(2) == 0;
            const QColor colour = QColor::fromRgb(random_.generate() | 0xff000000u);
            // Queued before the trigger, because a dialog that runs its own event loop holds
            // trigger() up until it is closed. The timer then fires inside that loop; if no colour
            // dialog is the active modal widget, it does nothing.
            QTimer::singleShot(0, &window_, [accept, colour] {
                if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                    dialog->setCurrentColor(colour);
                    accept ? dialog->accept() : dialog->reject();
                }
            });
        }
        action->trigger();
        // Unlike the dialog's answer, this runs after trigger() has returned, so it relies on the
        // version window not blocking.
        if (action->objectName() == objectNames::versionAction)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == objectNames::versionWindow)
                    top->close();
    }

    // The window must outlive this object, as must the buttons, boxes and actions, which are held
    // as plain pointers.
    MainWindow& window_;
    QRandomGenerator random_;
    QList<QAbstractButton*> buttons_;
    QList<QLineEdit*> boxes_;
    QList<QAction*> actions_;
    std::deque<QString> recent_;
};
