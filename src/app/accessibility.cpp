// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "accessibilityannouncer.h"
#include "accessiblenames.h"
#include "atspievents.h"
#include "boxaccessible.h"
#include "covering.h"
#include "mainwindow.h"
#include "menuactionaccessible.h"
#include "spinboxaccessible.h"

#include "modes/modes.h"
#include "ui/surface.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace {

// Gives Qt the accessible interfaces of the main window's parts and of the program's text boxes,
// spin boxes and menu commands. Qt asks accessibleFor, which goes by class name or cast, and for
// the window's surface, rim and message also checks that the main window lists that very object.
// The surface's interface reports the rim and the message as children, followed by the exposed
// controls, and reads them afresh at each query. Caption changes take another path:
// announceChanges sends a name change and then passes the text to the Announcer, which is also the
// message's accessible child.
const MainWindow* mainWindowOf(const ui::SurfaceItem* item) {
    return qobject_cast<const MainWindow*>(item->surface()->window());
}

// A drawn item shown as an object of its own, a child of the surface.
class DrawnItemAccessible : public QAccessibleObject {
public:
    // Only a reference to the window is kept, so the window has to outlive the interface.
    DrawnItemAccessible(ui::SurfaceItem* item, const MainWindow& window)
        : QAccessibleObject(item)
        , window_(window) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(item()->surface());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override {
        // Rounded outwards to whole pixels, so that the rectangle covers all that is painted; only
        // its corner needs mapping to the screen, as the size stays the same.
        const QRect area = item()->paintedArea().toAlignedRect();
        return {item()->surface()->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // A hidden surface makes its items invisible too; SurfaceAccessible::childAt relies on
        // this state to pass over them.
        state.invisible = !item()->isVisible() || !item()->surface()->isVisible();
        return state;
    }

protected:
    // The cast holds because the constructor accepts nothing but a SurfaceItem.
    ui::SurfaceItem* item() const { return static_cast<ui::SurfaceItem*>(object()); }
    const MainWindow& mainWindow() const { return window_; }
    const MainWindowControls& controls() const { return window_.controls(); }

private:
    const MainWindow& window_;
};

// The face, reached through its rim.
class FaceAccessible : public DrawnItemAccessible {
public:
    using DrawnItemAccessible::DrawnItemAccessible;

    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return QStringLiteral("とけい");
        if (kind != QAccessible::Description)
            return {};
        // Chosen at each query from the option's checked state, so a change of mode needs no
        // update here.
        return controls().modeOptions[modes::Quiz]->isChecked() ? mainWindow().handsPlace()
                                                                : mainWindow().handsTime();
    }
};

// The message as a status line, named by its caption with the marks turned into words. It has one
// child, the announcer, once announceChanges has made one for the label, and none before that.
class MessageAccessible : public DrawnItemAccessible {
public:
    using DrawnItemAccessible::DrawnItemAccessible;

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? spokenMessage(controls().messageLabel->caption())
                                         : QString();
    }
    int childCount() const override { return announcer() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && announcer() ? QAccessible::queryAccessibleInterface(announcer())
                                         : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The test for a null object matters: without it, a child whose object is gone would equal
        // a missing announcer, null to null, and be given index 0.
        return child && child->object() && child->object() == announcer() ? 0 : -1;
    }

private:
    Announcer* announcer() const {
        // The Announcer's constructor makes it a direct child of the label, so it can be looked up
        // here without a pointer to keep.
        return item()->findChild<Announcer*>({}, Qt::FindDirectChildrenOnly);
    }
};

// The window's client area: the face and the message, then the controls that can be reached.
class SurfaceAccessible : public QAccessibleWidget {
public:
    SurfaceAccessible(ui::Surface* surface, const MainWindow& window)
        : QAccessibleWidget(surface, QAccessible::Client)
        , window_(window) {}

    // Named here: a name set on the widget while the window is being built would have Qt make
    // its own interface for it before this one can be.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? QStringLiteral("ミルトカの がめん")
                                         : QAccessibleWidget::text(kind);
    }
    // The count, child and indexOfChild each build the list anew, so an index holds only until a
    // control is covered, exposed, added or removed.
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(children().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QList<QObject*> all = children();
        // With three controls shown, indexes 4, 3 and 2 are tried first, then the message at 1 and
        // the rim at 0; a control lying over the face is therefore found before the face.
        for (qsizetype i = all.size() - 1; i >= 0; --i) { // the upper ones first
            QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(all[i]);
            // The rim and the message are listed even while hidden, so visibility has to be tested
            // here.
            if (candidate && !candidate->state().invisible && candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }

private:
    // The rim and the message keep indexes 0 and 1 whatever their state; the controls follow in
    // the order of the surface's own children.
    QList<QObject*> children() const {
        const MainWindowControls& c = window_.controls();
        QList<QObject*> shown = {c.rim, c.messageLabel};
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            // A window parented to the surface, such as a dialog, is not part of the client area
            // and is left out.
            if (control && !control->isWindow() && c.covering->isExposed(control))
                shown.append(control);
        }
        return shown;
    }

    const MainWindow& window_;
};

// A command of a drop-down menu; the entries that open a menu stay Qt's.
QAccessibleInterface* menuActionAccessible(QAction* action) {
    // A null result lets Qt go on to its other factories.
    if (action->menu())
        return nullptr;
    // The first menu that holds the action becomes its context; an action held by no menu gets no
    // interface from here.
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return new MenuActionAccessible(action, menu);
    return nullptr;
}

// Qt calls this with the name of the object's class and then of each base class, until some
// factory returns an interface. The name comparisons thus also reach subclasses, on a later call,
// and make the static casts valid.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::Surface")) {
        auto* surface = static_cast<ui::Surface*>(object);
        // A surface that is not the main window's own falls through to announcerAccessible, which
        // returns null for it.
        if (const auto* window = qobject_cast<const MainWindow*>(surface->window());
            window && window->controls().surface == surface)
            return new SurfaceAccessible(surface, *window);
    } else if (className == QLatin1String("ui::SurfaceCircle")) {
        auto* rim = static_cast<ui::SurfaceCircle*>(object);
        if (const MainWindow* window = mainWindowOf(rim); window && window->controls().rim == rim)
            return new FaceAccessible(rim, *window);
    } else if (className == QLatin1String("ui::SurfaceLabel")) {
        auto* label = static_cast<ui::SurfaceLabel*>(object);
        if (const MainWindow* window = mainWindowOf(label);
            window && window->controls().messageLabel == label)
            return new MessageAccessible(label, *window);
    } else if (className == QLatin1String("QAction")) {
        return menuActionAccessible(static_cast<QAction*>(object));
    } else if (auto* box = qobject_cast<QLineEdit*>(object)) {
        // Queued because the interface returned below is registered only after this function ends:
        // asking for it now would enter the factory again without end. With the box as context,
        // the call is dropped if the box is deleted first.
        QMetaObject::invokeMethod(
            box, [box] { atspi::answerBoundedRanges(QAccessible::queryAccessibleInterface(box)); },
            Qt::QueuedConnection);
        return new BoxAccessible(box);
    } else if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(object)) {
        return new SpinBoxAccessible(spinBox);
    }
    // Whatever matched no branch, or failed the identity check in one, ends here and gets null
    // unless it is an Announcer.
    return announcerAccessible(object);
}

} // namespace

// The announcer is a child of the message and also the connection's context, so both go when the
// message is deleted, and the caller must not delete it.
Announcer* announceChanges(ui::SurfaceLabel* message) {
    auto* announcer = new Announcer(message);
    QObject::connect(message, &ui::SurfaceLabel::captionChanged, announcer,
                     [message, announcer](const QString& text) {
                         if (!QAccessible::isActive())
                             return;
                         // Sent at once, whereas the announcement waits for the event loop, so the
                         // new name is known before the text is spoken.
                         QAccessibleEvent changed(message, QAccessible::NameChanged);
                         QAccessible::updateAccessibility(&changed);
                         announcer->announce(spokenMessage(text));
                     });
    return announcer;
}

void tellNewCaption(QAbstractButton* button) {
    // Checked first so that no interface is made for the button while nothing is listening.
    if (QAccessible::isActive())
        atspi::tellName(QAccessible::queryAccessibleInterface(button), button->text());
}

void describeBoxes(const MainWindowControls& c) {
    // The answer boxes get the same limits as the time boxes, 1 to 12 here and 0 to 59 below.
    for (QLineEdit* box : {c.hourBox, c.answerHourBox})
        setValueRange(box, 1, 12);
    for (QLineEdit* box : {c.minuteBox, c.answerMinuteBox})
        setValueRange(box, 0, 59);
}

// Qt keeps an interface once it is made, so this has to run before anything asks for that of the
// surface, the rim or the message.
void installAccessibility() {
    // The initialiser of a static runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}
