#include "DesktopFixture.h"
#include "ZorvexRun.h"

#include <QTest>

// The window by keyboard alone, at a real desktop.
class DesktopKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.finish(); }

    // Typing at start reaches Games per Entry; Tab walks the fields in their
    // order to the grid, whose cells take Tab; Ctrl+Tab leads out of it to
    // Supplementary Numbers (the player is hidden).
    void tabThroughTheFieldsAndOutOfTheGrid()
    {
        Desktop& desktop = m_fixture.desktop();
        ZorvexRun zorvex(desktop);
        QVERIFY(zorvex.start());
        desktop.key("BackSpace");
        desktop.type("2");
        desktop.key("Tab");
        desktop.type("6");
        desktop.key("Tab");
        desktop.type("40");
        desktop.key("Tab");
        desktop.type("1");
        desktop.key("Tab");
        // In the grid: typing edits a cell, Tab moves to the next one.
        desktop.type("9");
        desktop.key("Return Tab Tab");
        desktop.key("ctrl+Tab");
        desktop.type("2");
        QVERIFY(zorvex.answerFileDialog("ctrl+a", ZorvexRun::SaveDialogTitle,
                                        zorvex.filePath("walk.lot")));
        const QByteArray saved = waitForFile(zorvex.filePath("walk.lot"));
        QVERIFY2(saved.startsWith("2 6 40 1 2 -\r\n"), saved.constData());
    }

private:
    DesktopFixture m_fixture;
};

QTEST_GUILESS_MAIN(DesktopKeyboardTest)
#include "tst_desktop_keyboard.moc"
