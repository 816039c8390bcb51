/*
 * Supplies Qt's accessibility framework with interfaces for three objects of the main window: its
 * surface, the rim and the message label. Qt hands an object to the factory accessibleFor, which
 * answers only for the ones held in the window's controls and leaves others to Qt. The surface's
 * interface lists the rim, the message and the exposed child widgets; the two drawn items name
 * that surface as their parent, so the tree agrees in both directions. Names, state and positions
 * are read from the live controls at each query. A separate connection reports new captions of the
 * message.
 */
#include "accessibility.h"

#include "accessiblenames.h"
#include "covering.h"
#include "mainwindow.h"

#include "modes/modes.h"
#include "ui/surface.h"
#include "ui/surfacecircle.h"
#include "ui/surfacelabel.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Null when the item's surface sits in a window of another type, so callers test the result before
// using it.
const MainWindow* mainWindowOf(const ui::SurfaceItem* item) {
    return qobject_cast<const MainWindow*>(item->surface()->window());
}

// A drawn item shown as an object of its own, a child of the surface.
class DrawnItemAccessible : public QAccessibleObject {
public:
    // The window is kept by reference and has to outlive this interface.
    DrawnItemAccessible(ui::SurfaceItem* item, const MainWindow& window)
        : QAccessibleObject(item)
        , window_(window) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(item()->surface());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // In screen coordinates, as Qt expects of rect(). toAlignedRect rounds outward: a painted span
    // from 10.4 to 20.6 becomes 10 to 21, so no painted edge is cut off.
    QRect rect() const override {
        const QRect area = item()->paintedArea().toAlignedRect();
        return {item()->surface()->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !item()->isVisible() || !item()->surface()->isVisible();
        return state;
    }

protected:
    ui::SurfaceItem* item() const { return static_cast<ui::SurfaceItem*>(object()); }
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
        // The boxes are read at the moment of the query. In quiz mode the condition fails and the
        // description falls through to the empty string.
        if (kind == QAccessible::Description && !controls().modeOptions[modes::Quiz]->isChecked())
            return faceTime(controls().hourBox->text(), controls().minuteBox->text());
        return {};
    }
};

class MessageAccessible : public DrawnItemAccessible {
public:
    using DrawnItemAccessible::DrawnItemAccessible;

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? controls().messageLabel->caption() : QString();
    }
};

// The window's client area: the face and the message, then the controls that can be reached.
class SurfaceAccessible : public QAccessibleWidget {
public:
    SurfaceAccessible(ui::Surface* surface, const MainWindow& window)
        : QAccessibleWidget(surface, QAccessible::Client)
        , window_(window) {}

    int childCount() const override { return int(children().size()); }
    // An index holds only for the moment: covering or uncovering a control shifts those after it.
    // An index out of range gives null.
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(children().indexOf(child->object())) : -1;
    }
    // x and y are screen coordinates, like rect(). The rim and the message stand first in the
    // list, so going backwards finds a control lying over the face before the face itself. Hidden
    // controls stay in the list, hence the test of the state.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QList<QObject*> all = children();
        for (qsizetype i = all.size() - 1; i >= 0; --i) { // the upper ones first
            QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(all[i]);
            if (candidate && !candidate->state().invisible && candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }

private:
    // Takes direct children only. The cast drops children that are not widgets, and isWindow drops
    // separate windows parented to the surface. Qt keeps child widgets in stacking order, lowest
    // first, which childAt relies on.
    QList<QObject*> children() const {
        const MainWindowControls& c = window_.controls();
        QList<QObject*> shown = {c.rim, c.messageLabel};
        for (QObject* object : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(object);
            if (control && !control->isWindow() && c.covering->isExposed(control))
                shown.append(control);
        }
        return shown;
    }

    const MainWindow& window_;
};

// Qt calls this with the object's class name and then with those of its base classes, so a
// matching name is what justifies each static_cast. Null lets Qt look further; an interface that
// is returned belongs to Qt.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::Surface")) {
        auto* surface = static_cast<ui::Surface*>(object);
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
    }
    return nullptr;
}

} // namespace

// The message is sender and context at once, so the connection ends with it and the captured
// pointer is not used after its death.
void announceChanges(ui::SurfaceLabel* message) {
    QObject::connect(message, &ui::SurfaceLabel::captionChanged, message,
                     [message](const QString& text) {
                         if (!QAccessible::isActive())
                             return;
                         // The name is what changes, because MessageAccessible gives the caption
                         // as its name.
                         QAccessibleEvent changed(message, QAccessible::NameChanged);
                         QAccessible::updateAccessibility(&changed);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                         // From Qt 6.8 on, the announcement carries the text itself; before that,
                         // the change of name alone has to do.
                         QAccessibleAnnouncementEvent announcement(message, text);
                         QAccessible::updateAccessibility(&announcement);
#else
                         Q_UNUSED(text);
#endif
                     });
}

// The initialiser of the static runs once, so repeated calls install the factory a single time.
void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}
