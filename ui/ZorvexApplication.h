#pragma once

#include <QApplication>

// The application object. Its event dispatch is the one place that catches the
// errors a handler or the refresh lets out: the error display shows them and
// the program goes on. It also carries what every window shares: the desktop
// entry's id, the window icon and Qt's translations for the user's locale.
class ZorvexApplication : public QApplication
{
    Q_OBJECT

public:
    ZorvexApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
