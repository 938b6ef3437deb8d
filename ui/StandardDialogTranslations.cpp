#include "ui/StandardDialogTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* StandardDialogTranslations::install(QCoreApplication& app, const QLocale& locale)
{
    // Qt's texts are English already: no lookup for the C locale.
    if (locale.language() == QLocale::C)
        return nullptr;
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
