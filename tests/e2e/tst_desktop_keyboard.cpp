#include "DesktopFixture.h"
#include "ZorvexRun.h"

#include <QTest>
#include <QtEndian>

namespace {

// Half a second of a 440 Hz tone, 8 kHz mono 16-bit PCM.
QByteArray toneWave()
{
    const int rate = 8000, samples = rate / 2;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const qint16 value = qint16(8000 * ((i * 440 * 2 / rate) % 2 ? 1 : -1));
        data.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
    }
    const auto le32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    const auto le16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    return "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
}

} // namespace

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
        // In the grid: typing edits a cell, Tab moves on to the next one, and
        // Ctrl+Tab leaves the cell being edited for the next control.
        desktop.type("9");
        desktop.key("Tab");
        desktop.type("8");
        desktop.key("ctrl+Tab");
        desktop.type("2");
        QVERIFY(zorvex.answerFileDialog("ctrl+a", ZorvexRun::SaveDialogTitle,
                                        zorvex.filePath("walk.lot")));
        const QByteArray saved = waitForFile(zorvex.filePath("walk.lot"));
        QVERIFY2(saved.startsWith("2 6 40 1 2 -\r\n"), saved.constData());
    }

    // Opening a medium disables the player's buttons for a moment; the focus
    // stays in the player (and the view where it is) while the window is
    // activated again after the dialog, so Space presses Play again.
    void playerKeepsTheFocusWhenAFileIsOpened()
    {
        Desktop& desktop = m_fixture.desktop();
        ZorvexRun zorvex(desktop);
        const QString tone = zorvex.filePath("tone.wav");
        QVERIFY(writeFile(tone, toneWave()));
        QVERIFY(zorvex.start());
        const QString musicDialog = QStringLiteral("Choose Some Accompanying Music or a Video");
        QVERIFY(zorvex.answerFileDialog("ctrl+m", musicDialog, tone));
        QVERIFY(!desktop.waitForActiveWindow(ZorvexRun::EmptyTitle).isEmpty());
        QVERIFY(desktop.waitForStillWindow(zorvex.window()));

        // To Play past the grid; Play, then Stop, leave the focus on Play.
        desktop.key("Tab Tab Tab Tab ctrl+Tab space Right space");
        // Close Current empties the table: only a later draw fills it.
        desktop.key("alt+f c");
        QVERIFY(zorvex.answerFileDialog("ctrl+m", musicDialog, tone));
        QVERIFY(!desktop.waitForActiveWindow(ZorvexRun::EmptyTitle).isEmpty());
        QVERIFY(desktop.waitForStillWindow(zorvex.window()));
        desktop.key("space");

        QVERIFY(zorvex.answerFileDialog("ctrl+a", ZorvexRun::SaveDialogTitle,
                                        zorvex.filePath("played.lot")));
        const QByteArray saved = waitForFile(zorvex.filePath("played.lot"));
        QVERIFY2(saved.startsWith("1 1 1 1 0 ") && !saved.startsWith("1 1 1 1 0 -"),
                 saved.constData());
        QVERIFY2(saved.endsWith("\r\n1 \r\n"), saved.constData());
    }

private:
    DesktopFixture m_fixture;
};

QTEST_GUILESS_MAIN(DesktopKeyboardTest)
#include "tst_desktop_keyboard.moc"
