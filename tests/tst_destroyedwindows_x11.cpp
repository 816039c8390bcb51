// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindowfixture.h"
#include "waitingways.h"

#include "app/destroyedwindows.h"
#include "app/mainwindowcontrols.h"
#include "app/objectnames.h"

#include "ui/scheduler.h"
#include "ui/surface.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Xlib's macros clash with Qt's names, so Xlib comes after Qt.
#include <X11/Xlib.h>

namespace {

// Destroys the window's X window from a connection of its own: another client, as a tool that
// closes windows by force is.
void destroyElsewhere(const QWidget* window) {
    Display* other = XOpenDisplay(nullptr);
    QVERIFY(other);
    XDestroyWindow(other, Window(window->winId()));
    XCloseDisplay(other);
}

QWidget* versionWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectNames::versionWindow && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// Windows of the program destroyed by another client, on the X server that run_under_xvfb.sh
// starts, with no window manager: each ends what waits on it, as its close box would.
class DestroyedWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { QTest::failOnWarning(QRegularExpression(".*")); }
    void colourDialogDestroyedDuringRunIsCancelled_data() { addWaitingRows(); }
    void colourDialogDestroyedDuringRunIsCancelled();
    void versionWindowDestroyedIsClosed();
    // Last: it ends the program's event loops for good.
    void mainWindowDestroyedEndsProgram();
};

void DestroyedWindowsTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    closeWindowsDestroyedElsewhere(*qApp);
}

// The colour dialog, opened during the run of the hands, is destroyed: it counts as cancelled,
// the run goes on to its end and the quiz button comes back.
void DestroyedWindowsTest::colourDialogDestroyedDuringRunIsCancelled() {
    QFETCH(ui::Waiting, waiting);
    ui::Scheduler scheduler(waiting);
    auto form = startedAt("10:30:00", &scheduler);
    const MainWindowControls& c = form->controls();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QPointer<QColorDialog> dialog;
    bool stuck = false;
    int steps = 0;
    connect(c.minuteBox, &QLineEdit::textChanged, form.get(), [&] {
        if (++steps != 20)
            return;
        QTimer::singleShot(0, form.get(), [&] {
            QTimer::singleShot(0, form.get(), [&] {
                dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                destroyElsewhere(dialog);
                // Were the destruction missed, the dialog would hold the run for ever.
                QTimer::singleShot(3000, dialog, [&] {
                    stuck = true;
                    dialog->reject();
                });
            });
            c.colourAction->trigger();
        });
    });
    form->setQuestionMinutes(2 * 60 + 15);
    form->animateToQuestion();
    finishOperations(scheduler);
    QVERIFY(dialog.isNull() || !dialog->isVisible());
    QVERIFY(!stuck);
    QCOMPARE(c.hourBox->text() + ":" + c.minuteBox->text(), QString("02:15"));
    QVERIFY(c.quizButton->isEnabled());
    QVERIFY(c.modeFrame->isEnabled());
    QCOMPARE(c.surface->backColor(), QColor(Qt::white));
}

void DestroyedWindowsTest::versionWindowDestroyedIsClosed() {
    auto form = startedAt("10:30:00");
    form->show();
    form->findChild<QAction*>(objectNames::versionAction)->trigger();
    QWidget* version = versionWindow();
    QVERIFY(version);
    QVERIFY(QTest::qWaitForWindowExposed(version));
    destroyElsewhere(version);
    QTRY_VERIFY(!versionWindow());
    QVERIFY(form->isVisible());
    // The command opens it anew.
    form->findChild<QAction*>(objectNames::versionAction)->trigger();
    QVERIFY(versionWindow());
    QVERIFY(QTest::qWaitForWindowExposed(versionWindow()));
    versionWindow()->close();
}

void DestroyedWindowsTest::mainWindowDestroyedEndsProgram() {
    ui::Scheduler scheduler;
    auto form = startedAt("10:00:00", &scheduler);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTimer::singleShot(0, form.get(), [&] { destroyElsewhere(form.get()); });
    QTimer::singleShot(5000, form.get(), [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(scheduler.programEnding());
    QVERIFY(!form->isVisible());
}

QTEST_MAIN(DestroyedWindowsTest)
#include "tst_destroyedwindows_x11.moc"
