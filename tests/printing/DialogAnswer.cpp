#include "DialogAnswer.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

void whenPrintDialogOpens(std::function<void(QPrintDialog&)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(*dialog);
    });
    poll->start();
}
