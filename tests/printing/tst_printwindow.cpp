#include "PageChecks.h"
#include "PdfReport.h"
#include "PrintServer.h"
#include "ui/ErrorDisplay.h"
#include "ui/Unit1.h"
#include "ui/ZorvexApplication.h"

#include <QAction>
#include <QFile>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString g_noServer;

// Triggers a menu command from the event loop, as a click does.
void runMenuCommand(TForm1& window, const char* name)
{
    QAction* action = window.findChild<QAction*>(name);
    QVERIFY2(action, name);
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

} // namespace

// Print on the real main window.
class TestPrintWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void printsVisibleClientArea();

private:
    QStringList m_errors;
};

void TestPrintWindow::init()
{
    if (!g_noServer.isEmpty())
        QSKIP(qPrintable(g_noServer));
    if (!PdfReport::toolsMissing().isEmpty())
        QSKIP(qPrintable(PdfReport::toolsMissing()));
    m_errors.clear();
    ErrorDisplay::setRecorder([this](const QString&, const QString& text) { m_errors << text; });
}

void TestPrintWindow::printsVisibleClientArea()
{
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* area = window.clientArea();
    QVERIFY(area);
    // The stored window is lower than its content: the grid's lower part is out of view.
    QVERIFY(area->height() < 672);

    auto* grid = window.findChild<QTableWidget*>("StringGrid1");
    QVERIFY(grid && grid->item(0, 0));
    const QString dateCell = grid->item(0, 0)->text();
    grid->item(0, 0)->setText("typed by hand");

    const QStringList before = PrintServer::jobs("zorvex-a");
    runMenuCommand(window, "Print1");
    QCOMPARE(m_errors, QStringList());
    // The picture was made by painting the window, which ran the refresh.
    QCOMPARE(grid->item(0, 0)->text(), dateCell);

    const QString job = PrintServer::waitForNewJob("zorvex-a", before);
    QVERIFY2(!job.isEmpty(), "no document reached the default queue");

    const PdfReport pdf(job);
    QVERIFY2(pdf.isValid(), qPrintable(pdf.error()));
    QCOMPARE(pdf.pages(), 1);
    QCOMPARE(pdf.images().size(), 1);
    QCOMPARE(pdf.images().first().size, area->size());
    QCOMPARE(pdf.images().first().xPpi, area->logicalDpiX());
    QCOMPARE(pdf.images().first().yPpi, area->logicalDpiX());

    // The fields' band fills the picture's top-left corner, which sits at the
    // printable area's corner.
    const QImage page = pdf.renderTopLeft(PageChecks::kPrinterDpi, QSize(600, 600));
    const QRect ink = PageChecks::inkBounds(page);
    QVERIFY2(qAbs(ink.left() - PageChecks::kLeftDots) <= 1 &&
                 qAbs(ink.top() - PageChecks::kTopDots) <= 1,
             qPrintable(QString("picture starts at %1,%2").arg(ink.left()).arg(ink.top())));
}

int main(int argc, char** argv)
{
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    if (!PrintServer::connect(&g_noServer))
        qWarning("%s", qPrintable(g_noServer));
    ZorvexApplication app(argc, argv);
    TestPrintWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printwindow.moc"
