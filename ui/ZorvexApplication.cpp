#include "ui/ZorvexApplication.h"

#include "ui/StandardDialogTranslations.h"

#include <QIcon>
#include <QLocale>

ZorvexApplication::ZorvexApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // A Wayland compositor matches the windows to the desktop entry by this id.
    setDesktopFileName(QStringLiteral("works.belvane.Zorvex"));
    // Every window, the About box and the message boxes too, carries the icon.
    // One size, scaled where another is wanted: each file added costs the start a lookup.
    Q_INIT_RESOURCE(icons);
    setWindowIcon(QIcon(QStringLiteral(":/icons/zorvex-64.png")));
    StandardDialogTranslations::install(*this, QLocale());
}
