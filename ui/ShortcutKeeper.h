#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// Lets the window's menu shortcuts act wherever the focus is in the window:
// a field or the grid that would take the same keys for itself (Ctrl+A selects
// all text) is passed over, so the menu command runs instead.
class ShortcutKeeper : public QObject
{
    Q_OBJECT

public:
    ShortcutKeeper(QWidget* window, QList<QAction*> actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QList<QAction*> m_actions;
};
