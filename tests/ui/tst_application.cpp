#include "extras/about/Unit3.h"
#include "support/ConfigHomeTestMain.h"
#include "ui/StandardDialogTranslations.h"
#include "ui/Unit1.h"
#include "ui/ZorvexApplication.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

// The application object under a German locale: what every window shares, and
// Qt's own translations in the standard dialogs.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void desktopEntryId()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("works.belvane.Zorvex"));
    }

    void everyWindowCarriesTheIcon()
    {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.pixmap(64).isNull());
        TForm1 form;
        TAboutBox about;
        QMessageBox box(QMessageBox::Critical, "Zorvex", "error", QMessageBox::Ok);
        QFileDialog dialog;
        for (QWidget* window : std::initializer_list<QWidget*>{&form, &about, &box, &dialog})
            QCOMPARE(window->windowIcon().cacheKey(), icon.cacheKey());
    }

    void standardButtonsSpeakTheLocale()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }

    void fileDialogSpeaksTheLocale()
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn);
        QCOMPARE(lookIn->text(), QStringLiteral("Suchen in:"));
    }

    void translationForLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel"); // empty: no translation installed
        QTest::newRow("French") << "fr_FR"
                                << "Annuler";
        QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                              << "Cancelar";
        QTest::newRow("C") << "C"
                           << "";
        QTest::newRow("no Qt translation") << "sw_KE"
                                           << "";
    }

    void translationForLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QTranslator* translator = StandardDialogTranslations::install(*qApp, QLocale(locale));
        QCOMPARE(translator != nullptr, !cancel.isEmpty());
        if (!translator)
            return;
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        const QString text = buttons.button(QDialogButtonBox::Cancel)->text();
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QCOMPARE(text, cancel);
    }
};

ZORVEX_CONFIG_HOME_MAIN(ZorvexApplication, TestApplication, {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANGUAGE", "de");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
})

#include "tst_application.moc"
