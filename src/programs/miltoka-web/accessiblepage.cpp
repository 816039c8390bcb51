// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblepage.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten.h>
#include <emscripten/bind.h>

// clang-format off
EM_JS(void, startInPage, (), {
    if (globalThis.miltokaAccessible)
        globalThis.miltokaAccessible.start(id => Module.activateAccessible(id));
});
EM_JS(void, showInPage, (const char* nodes), {
    if (globalThis.miltokaAccessible)
        globalThis.miltokaAccessible.show(JSON.parse(UTF8ToString(nodes)));
});
EM_JS(void, announceInPage, (const char* text), {
    if (globalThis.miltokaAccessible)
        globalThis.miltokaAccessible.announce(UTF8ToString(text));
});
// clang-format on

namespace accessiblepage {
namespace {

// Bounds on what a walk visits, against an interface whose children never end.
constexpr int deepest = 32;
constexpr int mostNodes = 2000;
// How long after a change the page is told: a run of the hands changes the boxes every few
// milliseconds, which the page need not follow step by step.
constexpr int settleMilliseconds = 50;
// How often the page is told even without a change: the face tells the time its hands show,
// which moves in clock mode without a word from any control.
constexpr int refreshMilliseconds = 1000;

QString ariaRole(QAccessibleInterface* node) {
    switch (node->role()) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("checkbox");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::SpinBox:
        return QStringLiteral("spinbutton");
    case QAccessible::EditableText:
        // A box that holds a number within limits is stepped by ↑ ↓ as a spin box is.
        return node->valueInterface() ? QStringLiteral("spinbutton") : QStringLiteral("textbox");
    case QAccessible::Graphic:
        return QStringLiteral("img");
    case QAccessible::StatusBar:
        return QStringLiteral("status");
    case QAccessible::Grouping:
    case QAccessible::Window:
        return QStringLiteral("group");
    case QAccessible::Dialog:
        return QStringLiteral("dialog");
    case QAccessible::MenuBar:
        return QStringLiteral("menubar");
    case QAccessible::PopupMenu:
        return QStringLiteral("menu");
    case QAccessible::MenuItem:
        return QStringLiteral("menuitem");
    case QAccessible::Separator:
        return QStringLiteral("separator");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::ComboBox:
        return QStringLiteral("combobox");
    case QAccessible::List:
        return QStringLiteral("list");
    case QAccessible::ListItem:
        return QStringLiteral("listitem");
    case QAccessible::StaticText:
        return QStringLiteral("text");
    default:
        return {};
    }
}

QJsonObject describe(QAccessibleInterface* node, QAccessible::Id id, QAccessible::Id parent) {
    const QAccessible::State state = node->state();
    QJsonObject d{{QStringLiteral("id"), double(id)},
                  {QStringLiteral("parent"), double(parent)},
                  {QStringLiteral("role"), ariaRole(node)},
                  {QStringLiteral("name"), node->text(QAccessible::Name)},
                  {QStringLiteral("description"), node->text(QAccessible::Description)}};
    if (state.checkable)
        d.insert(QStringLiteral("checked"), bool(state.checked));
    if (state.disabled)
        d.insert(QStringLiteral("disabled"), true);
    if (state.focused)
        d.insert(QStringLiteral("focused"), true);
    if (state.modal)
        d.insert(QStringLiteral("modal"), true);
    if (state.hasPopup)
        d.insert(QStringLiteral("popup"), true);
    if (state.expandable)
        d.insert(QStringLiteral("expanded"), bool(state.expanded));
    if (QAccessibleValueInterface* value = node->valueInterface()) {
        d.insert(QStringLiteral("value"), value->currentValue().toDouble());
        d.insert(QStringLiteral("minimum"), value->minimumValue().toDouble());
        d.insert(QStringLiteral("maximum"), value->maximumValue().toDouble());
    }
    if (const QString text = node->text(QAccessible::Value); !text.isEmpty())
        d.insert(QStringLiteral("valueText"), text);
    return d;
}

// Every shown node below the node, each after its parent. The program's announcer is not among
// them: what it says comes as announcements.
void walk(QAccessibleInterface* node, QAccessible::Id parent, int depth, QJsonArray& nodes) {
    if (!node || !node->isValid() || node->state().invisible ||
        node->role() == QAccessible::Notification || depth > deepest || nodes.size() >= mostNodes)
        return;
    const QAccessible::Id id = QAccessible::uniqueId(node);
    nodes.append(describe(node, id, parent));
    for (int i = 0, n = node->childCount(); i < n; ++i)
        walk(node->child(i), id, depth + 1, nodes);
}

// Lives as long as the application, whose timers it uses.
class Page : public QObject {
public:
    explicit Page(QObject* parent)
        : QObject(parent) {
        settle_->setSingleShot(true);
        settle_->setInterval(settleMilliseconds);
        QObject::connect(settle_, &QTimer::timeout, this, &Page::showAll);
        refresh_->setInterval(refreshMilliseconds);
        QObject::connect(refresh_, &QTimer::timeout, this, &Page::showAll);
        refresh_->start();
    }

    void changed() {
        if (!settle_->isActive())
            settle_->start();
    }

    void showAll() {
        QJsonArray nodes;
        // The application's children are its top-level windows.
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        for (int i = 0, n = application ? application->childCount() : 0; i < n; ++i)
            walk(application->child(i), 0, 0, nodes);
        showInPage(QJsonDocument(nodes).toJson(QJsonDocument::Compact).constData());
    }

private:
    QTimer* settle_ = new QTimer(this);
    QTimer* refresh_ = new QTimer(this);
};

Page* page() {
    static Page* const thePage = new Page(qApp);
    return thePage;
}

void updated(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        announceInPage(
            static_cast<QAccessibleAnnouncementEvent*>(event)->message().toUtf8().constData());
        return;
    }
#endif
    // Before Qt 6.8 each announcement is a notification that appears, named by its text.
    QAccessibleInterface* node = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && node &&
        node->role() == QAccessible::Notification) {
        announceInPage(node->text(QAccessible::Name).toUtf8().constData());
        return;
    }
    page()->changed();
}

// A screen reader pressed the element of a node: the node does what a press does to it, once
// the page's event is over.
void activate(double id) {
    QMetaObject::invokeMethod(
        qApp,
        [id] {
            QAccessibleInterface* node = QAccessible::accessibleInterface(QAccessible::Id(id));
            QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
            if (!actions)
                return;
            const QStringList names = actions->actionNames();
            for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                          QAccessibleActionInterface::toggleAction(),
                                          QAccessibleActionInterface::showMenuAction(),
                                          QAccessibleActionInterface::setFocusAction()}) {
                if (names.contains(action)) {
                    actions->doAction(action);
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

} // namespace

void start() {
    QAccessible::installUpdateHandler(updated);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    startInPage();
    page()->showAll();
}

} // namespace accessiblepage

EMSCRIPTEN_BINDINGS(miltoka_accessible) {
    emscripten::function("activateAccessible", &accessiblepage::activate);
}
