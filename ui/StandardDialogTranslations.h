#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

// Qt's own translations (qtbase), so that the standard dialogs and buttons
// speak the user's language. The program's own texts are not translated.
class StandardDialogTranslations
{
public:
    // Installs the qtbase translation for locale from Qt's translations folder
    // on app; the translator is app's child. Null when there is none for locale.
    static QTranslator* install(QCoreApplication& app, const QLocale& locale);
};
