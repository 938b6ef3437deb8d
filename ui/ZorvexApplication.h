#pragma once

#include <QApplication>

// The application object. It carries what every window shares: the desktop
// entry's id, the window icon and Qt's translations for the user's locale.
// It catches nothing: each handler shows its own errors (ErrorDisplay::guard).
class ZorvexApplication : public QApplication
{
    Q_OBJECT

public:
    ZorvexApplication(int& argc, char** argv);
};
