// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakepauseclock.h"
#include "fakespeechplatform.h"
#include "repaintrecorder.h"
#include "waitingways.h"

#include "app/mainwindow.h"
#include "clockface/geometry.h"
#include "clockface/handdrag.h"
#include "clockface/hands.h"
#include "ui/surface.h"
#include "ui/surfaceline.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <cmath>

using clockface::Hand;
using clockface::HandDrag;
using clockface::HandLine;
using clockface::HandSetting;

// The data tables below carry both optionals as columns: an empty Hand means that a press takes
// nothing, an empty HandSetting that a turn leaves the time as it is.
Q_DECLARE_METATYPE(std::optional<Hand>)
Q_DECLARE_METATYPE(std::optional<HandSetting>)

namespace {

// The point at a place on the dial (minutes clockwise from 12) and a distance from the centre,
// both in pixels and in twips.
QPointF dialPixels(double minutes, double radius) {
    // A minute is 6 degrees, and 90 are taken off because an angle of 0 points to 3 o'clock, not
    // to 12. As y grows downwards on the surface, larger angles run clockwise. Minute 15 gives 0
    // degrees, so at radius 100 the point is (280, 200), and minute 0 gives (180, 100).
    const double radians = qDegreesToRadians(minutes * 6 - 90);
    return {180 + radius * std::cos(radians), 200 + radius * std::sin(radians)};
}
QPointF dialTwips(double minutes, double radius) {
    // A pixel is 15 twips, which puts the dial's centre at (2700, 3000); the point at 12 and 100
    // px out is (2700, 1500).
    return dialPixels(minutes, radius) * 15;
}

// The hands at a time, as a press finds them: the hour hand 6.5 px to each side, the minute
// hand 3.5 px.
clockface::TakableHands handsAt(double hour, double minute) {
    const clockface::HandEnds ends = clockface::handEnds(hour, minute, 0);
    // Half widths in twips, as the ends are: 6.5 * 15 = 97.5 for the hour hand and 3.5 * 15 = 52.5
    // for the minute hand.
    return {HandLine{ends.hour, 97.5}, HandLine{ends.minute, 52.5}};
}

// Chooses the road by which Pointer::send() brings an event to the window.
enum class Input { Mouse, Touch, Pen };

// Presses, moves and lets go, through the window system as the platform's own events come, so
// that they find their widget, and their grab, as a person's do.
class Pointer {
public:
    // The window handle is null until the window has a native one, so a Pointer is made only after
    // start() has shown the form.
    Pointer(QWidget* surface, Input input)
        : surface_(surface)
        , window_(surface->window()->windowHandle())
        , input_(input) {
        // As on X11 and Windows, whose platforms leave the mouse a pen makes to Qt.
        if (input == Input::Pen)
            QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(false);
    }
    // The flag holds for the whole process, so it goes back to true for the tests that follow. In
    // a call such as Pointer(...).turn(...) the object dies at the end of that statement, which
    // keeps the change to the one drag.
    ~Pointer() {
        if (input_ == Input::Pen)
            QWindowSystemInterfacePrivate::TabletEvent::setPlatformSynthesizesMouse(true);
    }

    // The mouse's event types serve as the common names of the three actions; send() turns them
    // into touch or pen events.
    void press(QPointF at) { send(QEvent::MouseButtonPress, at); }
    void move(QPointF at) { send(QEvent::MouseMove, at); }
    void release(QPointF at) { send(QEvent::MouseButtonRelease, at); }

    // Pressed at a place on the dial, then turned the given minutes (clockwise when positive)
    // a minute at a time, going out or in to the end radius, and let go there.
    void turn(double from, double pressRadius, double minutes, double endRadius) {
        // The small moves matter: a hand knows only the pointer's direction, so one jump of 40
        // minutes would look the same as 20 the other way, and a whole turn would look like none.
        press(dialPixels(from, pressRadius));
        // Rounded up so that no step is longer than a minute: 13.4 minutes make 14 steps of about
        // 0.96. A turn of 0 makes no steps, and the division below is never reached.
        const int steps = int(std::ceil(std::abs(minutes)));
        for (int i = 1; i <= steps; ++i) {
            // Reaches exactly 1 in the last step, so the last move is already at the point of
            // release. Angle and radius grow together: 15 minutes from radius 100 out to 450 go
            // about 23 px further out with each step.
            const double part = double(i) / steps;
            move(dialPixels(from + minutes * part, pressRadius + (endRadius - pressRadius) * part));
        }
        release(dialPixels(from + minutes, endRadius));
    }

private:
    void send(QEvent::Type type, QPointF onSurface) {
        // Rounds to a whole pixel and goes over to the window's coordinates, since the events are
        // sent to the window and Qt looks for the widget under them. At radius 100 a minute is
        // about 10 px long, so the rounding cannot turn a point aimed at one minute into the next.
        const QPoint at = surface_->mapTo(surface_->window(), onSurface.toPoint());
        switch (input_) {
        case Input::Mouse:
            if (type == QEvent::MouseButtonPress)
                QTest::mousePress(window_, Qt::LeftButton, {}, at);
            else if (type == QEvent::MouseMove)
                QTest::mouseMove(window_, at);
            else
                QTest::mouseRelease(window_, Qt::LeftButton, {}, at);
            break;
        case Input::Touch: {
            // The sequence sends its point when it is destroyed, at the end of this block, so each
            // call delivers one touch event before the events are processed below. The id 0 stays
            // the same from press to release, which makes them one finger.
            QTest::QTouchEventSequence touch = QTest::touchEvent(window_, touchscreen());
            if (type == QEvent::MouseButtonPress)
                touch.press(0, at, window_);
            else if (type == QEvent::MouseMove)
                touch.move(0, at, window_);
            else
                touch.release(0, at, window_);
            break;
        }
        case Input::Pen:
            // No event type is passed: Qt tells press, move and release apart by how the buttons
            // differ from the last event's. A move always carries the left button here, so a pen
            // can be used for drags but not for hovering.
            QWindowSystemInterface::handleTabletEvent(
                window_, pen(), at, window_->mapToGlobal(at),
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? 0 : 0.5, 0, 0, 0, 0, 0);
            // Delivers the tablet event now, should it still stand in the window system's queue.
            QWindowSystemInterface::flushWindowSystemEvents();
            break;
        }
        // Lets what the event set off, posted events and repaints among them, run before the
        // caller looks at the window.
        QCoreApplication::processEvents();
    }

    // Each made once, for the whole run, as a system has its devices.
    static QPointingDevice* touchscreen() {
        static QPointingDevice* const device = QTest::createTouchDevice();
        return device;
    }
    static QPointingDevice* pen() {
        // The lambda runs once, at the first pen event. The application is the pen's parent and so
        // deletes it; a Pointer must not.
        static QPointingDevice* const device = [] {
            auto* pen = new QPointingDevice(
                "pen", 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3,
                QString(), QPointingDeviceUniqueId::fromNumericId(7), qApp);
            // Makes the pen known to Qt as one of the system's input devices, as a platform does
            // with its own.
            QWindowSystemInterface::registerInputDevice(pen);
            return pen;
        }();
        return device;
    }

    // Points come in the surface's coordinates, while events go to the window that holds it. Both
    // belong to the form, which has to outlive the Pointer.
    QWidget* surface_;
    QWindow* window_;
    Input input_;
};

// Joined as text and not as numbers, so that a lost leading zero, 3:05 in place of 03:05, fails
// the comparison.
QString shownTime(const MainWindowControls& c) {
    return c.hourBox->text() + ":" + c.minuteBox->text();
}

// Where the hands stand, to a hundredth of a twip.
QString handsPlaces(const MainWindowControls& c) {
    // Text with a fixed number of decimals hides differences in a double's last digits, and a
    // failed comparison prints both places in full.
    QStringList places;
    for (const ui::SurfaceLine* hand : {c.hourHand, c.minuteHand})
        places << QString("(%1, %2)").arg(hand->x2(), 0, 'f', 2).arg(hand->y2(), 0, 'f', 2);
    return places.join(" ");
}

// Works the places out from what the boxes show, so comparing with handsPlaces() proves that hands
// and boxes agree. Whether the boxes are right has to be checked apart, with shownTime().
QString handsPlacesFor(const MainWindowControls& c) {
    const clockface::HandEnds ends =
        clockface::handEnds(c.hourBox->text().toDouble(), c.minuteBox->text().toDouble(), 0);
    // Has to keep the same layout and decimals as handsPlaces(), as the two are compared as
    // strings.
    return QString("(%1, %2) (%3, %4)")
        .arg(ends.hour.x(), 0, 'f', 2)
        .arg(ends.hour.y(), 0, 'f', 2)
        .arg(ends.minute.x(), 0, 'f', 2)
        .arg(ends.minute.y(), 0, 'f', 2);
}

} // namespace

// The first three tests call the clockface functions directly, in twips and with no window. The
// others open the real window with start(), drive it with a Pointer in pixels, and read the result
// from the form's controls. Each data row gets a window of its own, which cleanup() takes away.
class HandDragTest : public QObject {
    Q_OBJECT

private slots:
    // Every warning fails the running test. QTest forgets the pattern when a test function ends,
    // so it is set anew before each one.
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }
    // Runs after a failed check too, so no window is left over for the next row.
    void cleanup() {
        form.reset();
        speech = nullptr;
    }

    void dialMinutes_data();
    void dialMinutes();
    void pressTakesHand_data();
    void pressTakesHand();
    void turningSnapsAndCarries_data();
    void turningSnapsAndCarries();

    void dragSetsBoxesAndHands_data();
    void dragSetsBoxesAndHands();
    void handsCannotBeTakenOutsidePractice_data();
    void handsCannotBeTakenOutsidePractice();
    void handsCannotBeTakenDuringRunOfHands_data();
    void handsCannotBeTakenDuringRunOfHands();
    void pointerShowsHandThatCanBeTaken();
    void pointerOverFaceRepaintsNothing();
    void newTimeIsAnnouncedWhenHandIsLetGo();

private:
    // Without a scheduler, with one of the window's own.
    void start(const QString& time, ui::Scheduler* scheduler = nullptr) {
        // The pointer has to be taken before the platform is moved into the window, as the local
        // variable is empty afterwards.
        auto platform = std::make_unique<FakeSpeechPlatform>();
        speech = platform.get();
        // The window asks for its time with seconds, so "03:00" is handed over as "03:00:00".
        form = std::make_unique<MainWindow>([time] { return time + ":00"; }, std::move(platform),
                                            nullptr, scheduler);
        form->show();
        // A Pointer's events need a window that is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    const MainWindowControls& c() const { return form->controls(); }

    std::unique_ptr<MainWindow> form;
    // Borrowed from the platform that start() gives away to the window; good only until cleanup().
    FakeSpeechPlatform* speech = nullptr;
};

void HandDragTest::dialMinutes_data() {
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("minutes");
    // The points are in twips around the centre (2700, 3000), so this one lies straight above it
    // and (4000, 3000) straight to its right.
    QTest::newRow("12") << QPointF(2700, 1000) << 0.0;
    QTest::newRow("3") << QPointF(4000, 3000) << 15.0;
    QTest::newRow("6") << QPointF(2700, 5000) << 30.0;
    QTest::newRow("9") << QPointF(1000, 3000) << 45.0;
    // One twip to the left at a height of 2000 is an angle of about 0.0286 degrees, or 0.0048
    // minutes, before 12. The result has to come out near 60 and not as a small negative number.
    QTest::newRow("just before 12") << QPointF(2699, 1000) << 59.9952;
}

void HandDragTest::dialMinutes() {
    QFETCH(QPointF, point);
    QFETCH(double, minutes);
    // Four decimals are enough for 59.9952, and the rounding turns a tiny remainder at 12 into a
    // real 0, which the relative comparison of doubles would not forgive.
    QCOMPARE(std::round(clockface::dialMinutes(point) * 10000) / 10000, minutes);
}

// At 03:00 the short hand points at 3 and the long one at 12; at 12:00 they lie on each other.
void HandDragTest::pressTakesHand_data() {
    QTest::addColumn<double>("hour");
    QTest::addColumn<double>("minute");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<std::optional<Hand>>("taken");
    // Typed, because what is streamed into a row must have the column's own type; a bare
    // std::nullopt has another.
    const std::optional<Hand> none;
    QTest::newRow("on the long hand")
        << 3.0 << 0.0 << dialTwips(0, 100) << std::optional(Hand::Minute);
    QTest::newRow("beside the long hand's tip")
        << 3.0 << 0.0 << dialTwips(0, 145) << std::optional(Hand::Minute);
    QTest::newRow("on the short hand")
        << 3.0 << 0.0 << dialTwips(15, 60) << std::optional(Hand::Hour);
    QTest::newRow("near the short hand")
        << 3.0 << 0.0 << dialTwips(17, 60) << std::optional(Hand::Hour);
    // Halfway between 12 and 3 the pointer is 45 degrees from either hand, which at radius 60 is
    // about 42 px from both lines.
    QTest::newRow("between the hands") << 3.0 << 0.0 << dialTwips(7.5, 60) << none;
    QTest::newRow("beyond the short hand's tip") << 3.0 << 0.0 << dialTwips(15, 125) << none;
    // Only 4 px from the centre the pointer lies within the width of both hands, and the minute
    // hand wins, as it does at 12:00 below.
    QTest::newRow("near the centre, on both")
        << 3.0 << 0.0 << dialTwips(7, 4) << std::optional(Hand::Minute);
    QTest::newRow("where they lie on each other")
        << 12.0 << 0.0 << dialTwips(0, 60) << std::optional(Hand::Minute);
    // 03:15: the short hand a quarter past 3, at 16.25, the long hand at 15.
    QTest::newRow("nearer the short hand, the long one near too")
        << 3.0 << 15.0 << dialTwips(16.5, 85) << std::optional(Hand::Hour);
    // The pointer is 0.2 minutes past the long hand's direction, at radius 85 about 1.8 px, and
    // 1.05 minutes, about 9 px, before the short hand's. The nearer one is taken although the
    // short hand is wider.
    QTest::newRow("nearer the long hand, the short one near too")
        << 3.0 << 15.0 << dialTwips(15.2, 85) << std::optional(Hand::Minute);
}

void HandDragTest::pressTakesHand() {
    QFETCH(double, hour);
    QFETCH(double, minute);
    QFETCH(QPointF, pointer);
    QFETCH(std::optional<Hand>, taken);
    const std::optional<HandDrag> drag = HandDrag::take(handsAt(hour, minute), pointer, 300);
    // Reduces the drag to its hand, so that a press that takes nothing and one that takes the
    // wrong hand fail in the same comparison.
    QCOMPARE(drag ? std::optional(drag->hand()) : std::nullopt, taken);
}

void HandDragTest::turningSnapsAndCarries_data() {
    QTest::addColumn<int>("hand");
    QTest::addColumn<double>("hour");
    QTest::addColumn<double>("minute");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("pointerAt");
    // In a setting the first number is the minute or hour the hand goes to, the second the hours
    // that a turn of the long hand over 12 adds or takes away.
    QTest::addColumn<std::optional<HandSetting>>("setting");
    const int minuteHand = int(Hand::Minute), hourHand = int(Hand::Hour);
    const std::optional<HandSetting> stays;
    QTest::newRow("to the nearest minute")
        << minuteHand << 3.0 << 0.0 << 1 << 13.4 << std::optional(HandSetting{13, 0});
    // 13.4 lies between 10 and 15 and is nearer to 15.
    QTest::newRow("to the nearest five minutes")
        << minuteHand << 3.0 << 0.0 << 5 << 13.4 << std::optional(HandSetting{15, 0});
    // 13.4 rounds to 13, where the hand already is, so there is nothing to set.
    QTest::newRow("where it stands") << minuteHand << 3.0 << 13.0 << 1 << 13.4 << stays;
    // The typed 7 is no multiple of 5. The pointer has hardly moved, yet the hand goes to 5, the
    // multiple nearest to 7.4.
    QTest::newRow("off the step, to the step")
        << minuteHand << 3.0 << 7.0 << 5 << 7.4 << std::optional(HandSetting{5, 0});
    // The shorter way from 55 to 0.2 is 5.2 minutes on, to 60.2, which rounds to 60: minute 0 with
    // an hour added.
    QTest::newRow("past 12 clockwise")
        << minuteHand << 11.0 << 55.0 << 1 << 0.2 << std::optional(HandSetting{0, 1});
    // The shorter way from 0 to 56 is 4 minutes back. The nearest multiple of 5 is then 5 minutes
    // back, which is minute 55 with an hour taken away.
    QTest::newRow("past 12 anticlockwise")
        << minuteHand << 12.0 << 0.0 << 5 << 56.0 << std::optional(HandSetting{55, -1});
    // The pointer is still before 12, but 59.6 rounds to 60, so the hour is added here already.
    QTest::newRow("onto 12 from before it")
        << minuteHand << 3.0 << 58.0 << 1 << 59.6 << std::optional(HandSetting{0, 1});
    // 0.3 rounds down to 0 without crossing 12, so no hour is carried.
    QTest::newRow("up to 12 from after it, not past it")
        << minuteHand << 3.0 << 2.0 << 1 << 0.3 << std::optional(HandSetting{0, 0});
    // The hour that lies in the typed 75 is not carried over: the hand goes on from 15 to 16.
    QTest::newRow("a typed 75 stands at 15")
        << minuteHand << 3.0 << 75.0 << 1 << 16.0 << std::optional(HandSetting{16, 0});
    // An hour is 5 minutes of the dial: 36 / 5 = 7.2, which rounds to 7.
    QTest::newRow("short hand to the nearest hour")
        << hourHand << 3.0 << 0.0 << 1 << 36.0 << std::optional(HandSetting{7, 0});
    // 59 / 5 = 11.8 rounds to 12, and the hour is given as 12, not as 0.
    QTest::newRow("short hand at 12")
        << hourHand << 3.0 << 0.0 << 1 << 59.0 << std::optional(HandSetting{12, 0});
    QTest::newRow("short hand where it stands") << hourHand << 3.0 << 0.0 << 1 << 16.0 << stays;
    // At half past, the hand stands halfway to the next hour: the pointer there keeps the hour.
    QTest::newRow("short hand at half past") << hourHand << 3.0 << 30.0 << 1 << 17.5 << stays;
    // Half past puts the hand 2.5 minutes beyond its hour, so these come off first: (32 - 2.5) / 5
    // = 5.9, which rounds to 6.
    QTest::newRow("short hand at half past, on to 6")
        << hourHand << 3.0 << 30.0 << 1 << 32.0 << std::optional(HandSetting{6, 0});
    // A typed 20 stands where 8 does, and the pointer at 40 is on 8 as well, yet a setting comes
    // back, so that the 20 becomes an 8.
    QTest::newRow("short hand, an hour above 12 typed")
        << hourHand << 20.0 << 0.0 << 1 << 40.0 << std::optional(HandSetting{8, 0});
}

void HandDragTest::turningSnapsAndCarries() {
    QFETCH(int, hand);
    QFETCH(double, hour);
    QFETCH(double, minute);
    QFETCH(int, step);
    QFETCH(double, pointerAt);
    QFETCH(std::optional<HandSetting>, setting);
    const clockface::HandEnds ends = clockface::handEnds(hour, minute, 0);
    const QPointF end = Hand(hand) == Hand::Minute ? ends.minute : ends.hour;
    // Only the row's hand is filled in, so that the press at its very end takes that hand and not
    // the other.
    clockface::TakableHands hands;
    (Hand(hand) == Hand::Minute ? hands.minute : hands.hour) = HandLine{end, 50};
    const std::optional<HandDrag> drag = HandDrag::take(hands, end, 300);
    QVERIFY(drag);
    // The time and the step are handed in with each turn. The pointer's radius of 100 need not
    // match the hand's length, since only the direction counts.
    QCOMPARE(drag->turnTo(dialTwips(pointerAt, 100), hour, minute, step), setting);
    // Close to the centre a pointer has no direction.
    QCOMPARE(drag->turnTo(dialTwips(pointerAt, 5), hour, minute, step), std::nullopt);
}

void HandDragTest::dragSetsBoxesAndHands_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("pressAt");
    QTest::addColumn<double>("pressRadius");
    QTest::addColumn<double>("turn"); // minutes clockwise
    QTest::addColumn<double>("endRadius");
    QTest::addColumn<QString>("after");
    // Puts the values into the columns' order. The input comes last here, with the mouse as
    // default, so only the touch and pen rows name theirs.
    const auto row = [](const char* tag, const QString& before, int step, double pressAt,
                        double pressRadius, double turn, double endRadius, const QString& after,
                        Input input = Input::Mouse) {
        QTest::newRow(tag) << input << before << step << pressAt << pressRadius << turn << endRadius
                           << after;
    };
    row("mouse: long hand clockwise", "03:00", 1, 0, 100, 15, 100, "03:15");
    row("mouse: long hand anticlockwise", "03:15", 1, 15, 100, -10, 100, "03:05");
    // The hand is let go at 13, and the five-minute step takes it to 15.
    row("mouse: five-minute step", "03:00", 5, 0, 100, 13, 100, "03:15");
    row("mouse: one-minute step", "03:00", 1, 0, 100, 13.4, 100, "03:13");
    // 50 + 20 = 70 is minute 10 of the next hour, so the hour has to go from 3 to 4.
    row("mouse: across 12 clockwise", "03:50", 1, 50, 100, 20, 100, "04:10");
    row("mouse: across 12 anticlockwise", "04:10", 1, 10, 100, -20, 100, "03:50");
    row("mouse: 11:55 to 12:00", "11:55", 5, 55, 100, 5, 100, "12:00");
    // The hands lie on each other at the start; the long one must be the one taken, or the minutes
    // would not change.
    row("mouse: 12:00 to 11:55", "12:00", 5, 0, 90, -5, 100, "11:55");
    row("mouse: 12:50 to 01:10", "12:50", 1, 50, 100, 20, 100, "01:10");
    row("mouse: 01:10 to 12:50", "01:10", 1, 10, 100, -20, 100, "12:50");
    // Passes 12 twice, and each pass has to add an hour of its own.
    row("mouse: twice round clockwise", "03:00", 1, 0, 100, 120, 100, "05:00");
    row("mouse: once round and a quarter", "03:00", 1, 0, 100, 75, 100, "04:15");
    row("mouse: short hand", "03:00", 1, 15, 60, 20, 60, "07:00");
    // The short hand goes from 17.5 to 32.5, which is 6 and a half hours, and the long hand stays
    // at 30.
    row("mouse: short hand keeps the minutes", "03:30", 1, 17.5, 60, 15, 60, "06:30");
    // 55 + 10 = 65 is place 5 on the dial, so 11 goes on to 1.
    row("mouse: short hand across 12", "11:00", 1, 55, 60, 10, 60, "01:00");
    // The press is 4 px from the centre, where both hands could be meant. The way to radius 100
    // goes out 12 px with each of its 8 steps and ends at 7 + 8 = 15.
    row("mouse: press near the centre takes the long hand", "03:00", 1, 7, 4, 8, 100, "03:15");
    row("mouse: press between the hands", "03:00", 1, 7.5, 60, 10, 60, "03:00");
    row("mouse: press beyond the hands", "03:00", 1, 30, 120, 10, 120, "03:00");
    // Let go over よむ, which the held hand keeps from being pressed.
    row("mouse: drag that leaves the face", "03:00", 1, 0, 100, 15, 450, "03:15");
    row("touch: across 12 clockwise", "03:50", 1, 50, 100, 20, 100, "04:10", Input::Touch);
    row("touch: short hand", "03:00", 1, 15, 60, 20, 60, "07:00", Input::Touch);
    // Ends 400 px to the left of the centre, at x = -220 on the surface, where only the touch's
    // grab still brings the events to the face.
    row("touch: drag that leaves the face", "03:00", 1, 0, 100, -15, 400, "02:45", Input::Touch);
#if QT_CONFIG(tabletevent)
    // (A Qt for Windows without tablet events leaves a pen to the system, which makes it a mouse.)
    row("pen: across 12 anticlockwise", "04:10", 1, 10, 100, -20, 100, "03:50", Input::Pen);
#endif
}

void HandDragTest::dragSetsBoxesAndHands() {
    QFETCH(Input, input);
    QFETCH(QString, before);
    QFETCH(int, step);
    QFETCH(double, pressAt);
    QFETCH(double, pressRadius);
    QFETCH(double, turn);
    QFETCH(double, endRadius);
    QFETCH(QString, after);
    start(before);
    // The window starts with the one-minute step; option 1 is the five-minute one.
    if (step == 5)
        c().stepSizeOptions[1]->click();
    Pointer(c().surface, input).turn(pressAt, pressRadius, turn, endRadius);
    QCOMPARE(shownTime(c()), after);
    // Checked apart from the boxes, as the drag has to change both.
    QCOMPARE(handsPlaces(c()), handsPlacesFor(c()));
    // The spoken form drops leading zeros, so toInt() makes "03:05" into "3じ 5ふん".
    QCOMPARE(form->handsTime(),
             QString("%1じ %2ふん").arg(after.left(2).toInt()).arg(after.right(2).toInt()));
    // A drag asks for no speech, which also covers the row that lets go over よむ.
    QCOMPARE(speech->calls, QStringList());
}

void HandDragTest::handsCannotBeTakenOutsidePractice_data() {
    // The index of the mode's option; 0 would be practice, where the hands can be taken.
    QTest::addColumn<int>("mode");
    QTest::newRow("clock") << 1;
    QTest::newRow("quiz") << 2;
}

void HandDragTest::handsCannotBeTakenOutsidePractice() {
    QFETCH(int, mode);
    start("03:00");
    c().modeOptions[mode]->click();
    // Noted after the change of mode, so that only what the pointer does can make a difference.
    const QString hands = handsPlaces(c());
    Pointer pointer(c().surface, Input::Mouse);
    pointer.move(dialPixels(0, 100));
    // The attribute tells that the surface has a cursor of its own, which it has only over a hand
    // that can be taken.
    QVERIFY(!c().surface->testAttribute(Qt::WA_SetCursor));
    // Two drags, one from each hand. In practice the same movements make 03:15 and 07:00 from
    // 03:00, so they do start on the hands.
    pointer.turn(0, 100, 15, 100);
    pointer.turn(15, 60, 20, 60);
    QCOMPARE(shownTime(c()), QString("03:00"));
    QCOMPARE(handsPlaces(c()), hands);
    // The drags must not end up in the quiz's answer either.
    QCOMPARE(c().answerHourBox->text() + ":" + c().answerMinuteBox->text(), QString("12:00"));
}

void HandDragTest::handsCannotBeTakenDuringRunOfHands_data() {
    // Has to supply the column "waiting" that the test fetches.
    addWaitingRows();
}

// The run goes on to the question's time, whatever the pointer does meanwhile.
void HandDragTest::handsCannotBeTakenDuringRunOfHands() {
    QFETCH(ui::Waiting, waiting);
    FakePauseClock clock;
    ui::Scheduler scheduler(waiting, &clock);
    start("10:30", &scheduler);
    c().modeOptions[2]->click();
    QString duringRun;
    // Called while the run waits, so the drag falls in its middle, when the boxes have come to
    // 10:34 on the way to 10:40.
    clock.onWait = [&](int wait) {
        if (wait != 5)
            return;
        // Pressed where the long hand stands at this moment. At a fixed place the press could miss
        // the hand and the test would prove nothing. Were the hand taken, the drag would bring it
        // from 34 to 54.
        const double minute = c().minuteBox->text().toDouble();
        Pointer(c().surface, Input::Mouse).turn(minute, 100, 20, 100);
        duringRun = shownTime(c());
    };
    // Minutes counted from 0:00: 10 * 60 + 40 = 640 is 10:40.
    form->setQuestionMinutes(10 * 60 + 40);
    form->animateToQuestion();
    finishOperations(scheduler);
    QCOMPARE(duringRun, QString("10:34"));
    QCOMPARE(shownTime(c()), QString("10:40"));
    form.reset(); // before the scheduler it waits through
}

// An open hand over a hand that can be taken, a closed one while it is held.
void HandDragTest::pointerShowsHandThatCanBeTaken() {
    start("03:00");
    // The attribute is asked first because cursor() gives a shape even where the surface has none
    // of its own.
    const auto shown = [this]() -> std::optional<Qt::CursorShape> {
        if (!c().surface->testAttribute(Qt::WA_SetCursor))
            return std::nullopt;
        return c().surface->cursor().shape();
    };
    Pointer pointer(c().surface, Input::Mouse);
    pointer.move(dialPixels(7.5, 60));
    QCOMPARE(shown(), std::nullopt);
    pointer.move(dialPixels(0, 100));
    QCOMPARE(shown(), Qt::OpenHandCursor);
    pointer.press(dialPixels(0, 100));
    QCOMPARE(shown(), Qt::ClosedHandCursor);
    // The long hand goes along to 10, which is where the next steps look for it.
    pointer.move(dialPixels(10, 100));
    QCOMPARE(shown(), Qt::ClosedHandCursor);
    pointer.release(dialPixels(10, 100));
    // No move is needed: letting go over the hand is enough to open the cursor again.
    QCOMPARE(shown(), Qt::OpenHandCursor);
    pointer.move(dialPixels(30, 100));
    QCOMPARE(shown(), std::nullopt);
    // From the hand straight onto よむ, with no move over the face between.
    pointer.move(dialPixels(10, 100));
    pointer.move(QPointF(630, 200));
    QCOMPARE(c().readButton->cursor().shape(), Qt::ArrowCursor);
    c().modeOptions[1]->click();
    pointer.move(dialPixels(10, 100));
    QCOMPARE(shown(), std::nullopt);
}

// Only the cursor changes as the pointer goes over the hands without pressing.
void HandDragTest::pointerOverFaceRepaintsNothing() {
    start("03:00");
    Pointer pointer(c().surface, Input::Mouse);
    // The pointer enters the face before the recorder starts, and the wait lets repaints still due
    // from showing the window be done with.
    pointer.move(dialPixels(30, 100));
    QTest::qWait(20);
    RepaintRecorder recorder(c().surface);
    // Goes round in 120 half-minute stops at radius 80, over both hands on the way, so the cursor
    // does change while nothing may be painted.
    for (double minutes = 0; minutes < 60; minutes += 0.5)
        pointer.move(dialPixels(minutes, 80));
    QTest::qWait(20);
    QCOMPARE(recorder.painted, QRegion());
}

// Once, when the hand is let go, and not for a hand taken and let go where it stood.
void HandDragTest::newTimeIsAnnouncedWhenHandIsLetGo() {
    start("03:00");
    // Static because the handler is a plain function pointer, so its lambda cannot capture a
    // local. It therefore outlives the test and is emptied at the start.
    static QStringList announced;
    announced.clear();
    const QAccessible::UpdateHandler previous =
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            // Here an announcement is an event of its own and carries its message.
            if (event->type() == QAccessible::Announcement)
                announced << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#else
            // Before 6.8 there is no such event; what is looked for is a notification being shown,
            // with its text as its name.
            if (event->type() == QAccessible::ObjectShow &&
                event->accessibleInterface()->role() == QAccessible::Notification)
                announced << event->accessibleInterface()->text(QAccessible::Name);
#endif
        });
    // Nothing attaches as a screen reader in a test, so accessibility is switched on by hand; code
    // that asks QAccessible::isActive() first would otherwise send nothing.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    Pointer pointer(c().surface, Input::Mouse);
    pointer.press(dialPixels(0, 100));
    pointer.move(dialPixels(5, 100));
    pointer.move(dialPixels(10, 100));
    QCoreApplication::processEvents();
    // Copies are taken at each stage and compared only at the end, so that the place 5 passed on
    // the way would show up here.
    const QStringList whileHeld = announced;
    pointer.release(dialPixels(10, 100));
    QCoreApplication::processEvents();
    const QStringList letGo = announced;
    // Takes the hand and lets it go without a move: the time stays 03:10, and nothing may be added
    // to the list.
    pointer.press(dialPixels(10, 100));
    pointer.release(dialPixels(10, 100));
    QCoreApplication::processEvents();
    // Accessibility and the handler are put back before the checks, because a failed QCOMPARE
    // leaves the function at once and would leave them set for later tests.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(previous);
    QCOMPARE(whileHeld, QStringList());
    QCOMPARE(letGo, QStringList{"3じ 10ふん"});
    QCOMPARE(announced, letGo);
}

QTEST_MAIN(HandDragTest)
#include "tst_handdrag.moc"
