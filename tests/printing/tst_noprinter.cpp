#include "PaintCounter.h"
#include "PrintServer.h"
#include "StandInWindow.h"
#include "extras/printing/WindowPrinter.h"
#include "files/PlatformError.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// A print system without any printer: the client asks a socket nobody serves.
class TestNoPrinter : public QObject
{
    Q_OBJECT

private slots:
    void printFailsBeforeAnythingElse();
};

void TestNoPrinter::printFailsBeforeAnythingElse()
{
    StandInWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int paintsBefore = window.visibleBlock().paints();

    WindowPrinter printer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString message;
        try {
            printer.print(window.clientArea());
        } catch (const PlatformError& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QString("There is no default printer selected"));
        // The window was not rendered and no printer object was kept.
        QCOMPARE(window.visibleBlock().paints(), paintsBefore);
        QVERIFY(!printer.currentPrinter());
        QVERIFY(!printer.isPrinting());
    }
}

int main(int argc, char** argv)
{
    QTemporaryDir nowhere;
    PrintServer::connectToNothing(nowhere.path());
    QApplication app(argc, argv);
    TestNoPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noprinter.moc"
