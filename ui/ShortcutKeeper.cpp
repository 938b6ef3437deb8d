#include "ui/ShortcutKeeper.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

ShortcutKeeper::ShortcutKeeper(QWidget* window, QList<QAction*> actions)
    : QObject(window), m_window(window), m_actions(std::move(actions))
{
    // The grid's in-place editor comes and goes, so the filter watches the application.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ShortcutKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : std::as_const(m_actions)) {
        if (action->isEnabled() && action->shortcut() == pressed) {
            // Not accepted and not delivered: the shortcut map runs the action.
            event->ignore();
            return true;
        }
    }
    return false;
}
