#include "DesktopFixture.h"
#include "ZorvexRun.h"

#include <QProcess>
#include <QTest>
#include <functional>


// What the window does as other windows come and go.
class DesktopWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_fixture.start()); }
    void cleanup() { m_fixture.finish(); }

    void uncoveredWindowShowsTheEntry_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::newRow("About box opened and closed") << "about";
        QTest::newRow("minimised and restored") << "minimise";
        QTest::newRow("another window passing over") << "window";
    }

    // Text typed into a cell is replaced by the entry's own at the next refresh,
    // which comes whenever the window is shown again.
    void uncoveredWindowShowsTheEntry()
    {
        QFETCH(QString, cover);
        Desktop& desktop = m_fixture.desktop();
        ZorvexRun zorvex(desktop);
        QVERIFY(zorvex.start());
        // Into the grid by keyboard, to the cell "Game 1"; the pointer out of the way.
        desktop.key("Tab Tab Tab Tab Down");
        desktop.moveMouse(1000, 750);
        const QString entry = zorvex.filePath("entry.png");
        const QString shot = zorvex.filePath("shot.png");
        QVERIFY(desktop.waitForStillWindow(zorvex.window()));
        QVERIFY(desktop.screenshot(entry, zorvex.window()));

        desktop.type("777");
        desktop.key("Return");
        QVERIFY2(QTest::qWaitFor([&] {
                     return desktop.screenshot(shot, zorvex.window()) &&
                            !desktop.samePixels(entry, shot);
                 }),
                 "the typed text does not show");

        QProcess passing;
        if (cover == "about") {
            QVERIFY(desktop.pressUntil("alt+h", [&] { return desktop.activeWindowTitle() == "About"; }));
            desktop.key("Return");
        } else if (cover == "minimise") {
            desktop.run("xdotool", {"windowminimize", "--sync", zorvex.window()});
            desktop.run("xdotool", {"windowactivate", "--sync", zorvex.window()});
        } else {
            passing.setProcessEnvironment(desktop.environment("passing"));
            passing.start("xmessage", {"-geometry", "500x300+150+150", "passing over"});
            QVERIFY(!desktop.waitForActiveWindow("xmessage").isEmpty());
            passing.terminate();
            QVERIFY(passing.waitForFinished(5000));
            desktop.run("xdotool", {"windowactivate", "--sync", zorvex.window()});
        }
        QVERIFY(!desktop.waitForActiveWindow(ZorvexRun::EmptyTitle).isEmpty());
        QVERIFY2(QTest::qWaitFor([&] {
                     return desktop.screenshot(shot, zorvex.window()) &&
                            desktop.samePixels(entry, shot);
                 }),
                 "the typed text stays after the window was shown again");
    }

    // The grid scrolls itself; keys it cannot use at its edge do not move the
    // window's view (the fields would slide out of sight).
    void keysAtTheGridsEdgeLeaveTheView()
    {
        Desktop& desktop = m_fixture.desktop();
        ZorvexRun zorvex(desktop);
        QVERIFY(zorvex.start());
        // Into the grid, to its last row (one game).
        desktop.key("Tab Tab Tab Tab Down");
        desktop.moveMouse(1000, 750);
        QVERIFY(desktop.waitForStillWindow(zorvex.window()));
        const QString before = zorvex.filePath("before.png");
        const QString after = zorvex.filePath("after.png");
        QVERIFY(desktop.screenshot(before, zorvex.window()));
        desktop.key("Down Down Page_Down");
        QVERIFY(desktop.waitForStillWindow(zorvex.window()));
        QVERIFY(desktop.screenshot(after, zorvex.window()));
        QVERIFY2(desktop.samePixels(before, after), "the window's view moved");
    }

    void aboutBoxOpensAtTheSamePlaceEveryTime()
    {
        Desktop& desktop = m_fixture.desktop();
        ZorvexRun zorvex(desktop);
        QVERIFY(zorvex.start());
        QList<QRect> places;
        for (int showing = 0; showing < 3; ++showing) {
            QVERIFY(desktop.pressUntil("alt+h", [&] { return desktop.activeWindowTitle() == "About"; }));
            const QString box = desktop.activeWindow();
            places << desktop.geometry(box);
            // Its one button, "Good Luck!", has the focus.
            desktop.key("Return");
            QVERIFY(!desktop.waitForActiveWindow(ZorvexRun::EmptyTitle).isEmpty());
        }
        QCOMPARE(places[0].size(), QSize(404, 501));
        QCOMPARE(places[1], places[0]);
        QCOMPARE(places[2], places[0]);
    }

private:
    DesktopFixture m_fixture;
};

QTEST_GUILESS_MAIN(DesktopWindowsTest)
#include "tst_desktop_windows.moc"
