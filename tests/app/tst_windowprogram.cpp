#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// zorvex started as a user starts it, with a settings home of its own.
class TestWindowProgram : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_config.emplace();
        QVERIFY(m_config->isValid());
    }

    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("--version") << "--version" << QByteArray("zorvex " ZORVEX_VERSION "\n");
        QTest::newRow("--help") << "--help" << QByteArray("Usage: zorvex");
    }

    // With no display to open, any attempt to show the window would abort.
    void answersWithoutDisplay()
    {
        QFETCH(QString, argument);
        QFETCH(QByteArray, line);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        env.insert("XDG_CONFIG_HOME", m_config->path());
        p.setProcessEnvironment(env);
        p.start(ZORVEX_WINDOW, {argument});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardError(), QByteArray());
        const QByteArray out = p.readAllStandardOutput();
        QVERIFY2(out.startsWith(line), out.constData());
        QCOMPARE(out.count('\n'), 1);
        QVERIFY(!QFile::exists(m_config->filePath("Belvane_Works")));
    }

    // A file size limit must not end the window: the signal is ignored, so a
    // save over the limit fails as an ordinary write error.
    void ignoresFileSizeSignal()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", m_config->path());
        p.setProcessEnvironment(env);
        p.start(ZORVEX_WINDOW, {});
        QVERIFY(p.waitForStarted());
        const QString status = QString("/proc/%1/status").arg(p.processId());
        const auto ignored = [&] {
            QFile file(status);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("SigIgn:"))
                    return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGXFSZ - 1)) &
                            1) != 0;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ignored(), 20000);
        p.kill();
        p.waitForFinished();
    }

private:
    std::optional<QTemporaryDir> m_config;
};

QTEST_GUILESS_MAIN(TestWindowProgram)
#include "tst_windowprogram.moc"
