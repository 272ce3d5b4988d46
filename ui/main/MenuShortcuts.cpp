/*
 * Gives the main window's menu-bar accelerators priority over a focused widget's own use of the
 * same key. An application-wide event filter, added in the constructor and removed in the
 * destructor, watches ShortcutOverride events for widgets of that window only. It swallows such an
 * event, unaccepted, when a reachable action has exactly that shortcut, leaving Qt's shortcut
 * handling to trigger the action.
 */
#include "ui/main/MenuShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace hexmonger {

namespace {

// Walks every ancestor, so an action in a visible submenu of a hidden menu is still unreachable.
bool IsReachable(const QAction* action) {
    // An item of a hidden menu cannot be reached, its accelerator included.
    for (const QObject* owner = action->parent(); owner != nullptr; owner = owner->parent()) {
        if (const auto* menu = qobject_cast<const QMenu*>(owner)) {
            if (!menu->menuAction()->isVisible()) {
                return false;
            }
        }
    }
    return action->isEnabled() && action->isVisible();
}

}  // namespace

MenuShortcuts::MenuShortcuts(QMainWindow* window) : QObject(window), m_window(window) {
    qApp->installEventFilter(this);
}

MenuShortcuts::~MenuShortcuts() { qApp->removeEventFilter(this); }

bool MenuShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != m_window) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // A single key combination: a shortcut of two or more chords gives at most a partial match and
    // is left to the widget.
    const QKeySequence pressed(key->keyCombination());
    const QList<QAction*> actions = m_window->menuBar()->findChildren<QAction*>();
    for (const QAction* action : actions) {
        if (!action->shortcut().isEmpty() && action->shortcut().matches(pressed) == QKeySequence::ExactMatch &&
            IsReachable(action)) {
            // Not accepted: the focused field does not take the key, the menu command does.
            event->ignore();
            return true;
        }
    }
    return false;
}

}  // namespace hexmonger
