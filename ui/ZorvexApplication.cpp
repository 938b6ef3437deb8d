#include "ui/ZorvexApplication.h"

#include "files/PlatformError.h"
#include "ui/ErrorDisplay.h"

ZorvexApplication::ZorvexApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZorvexApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const PlatformError& error) {
        ErrorDisplay::show(error);
    } catch (const std::exception& error) {
        ErrorDisplay::show(error);
    }
    return false;
}
