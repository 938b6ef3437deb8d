#include "Desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr int StartTimeoutMs = 15000;
// Between two synthetic keys, so that a slow program sees them one by one.
const QString KeyDelayMs = QStringLiteral("25");

} // namespace

Desktop::Desktop() = default;

Desktop::~Desktop()
{
    stop(m_windowManager);
    stop(m_server);
}

void Desktop::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool Desktop::start()
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    return startServer() && startWindowManager();
}

bool Desktop::startServer()
{
    // -displayfd 1: the server takes the first free display and writes its number
    // to standard output, so that parallel tests never meet.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(m_folder.filePath(QStringLiteral("Xvfb.log")));
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                            QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray out;
    const bool numbered = QTest::qWaitFor(
        [&] {
            m_server.waitForReadyRead(50);
            out += m_server.readAllStandardOutput();
            return out.contains('\n') || m_server.state() == QProcess::NotRunning;
        },
        StartTimeoutMs);
    bool isNumber = false;
    const int number = out.trimmed().toInt(&isNumber);
    if (!numbered || !isNumber) {
        m_error = QStringLiteral("Xvfb gave no display number: %1").arg(m_server.errorString());
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

bool Desktop::startWindowManager()
{
    m_windowManager.setProcessEnvironment(environment(QStringLiteral("openbox-home")));
    m_windowManager.setStandardOutputFile(m_folder.filePath(QStringLiteral("openbox.log")));
    m_windowManager.setStandardErrorFile(m_folder.filePath(QStringLiteral("openbox.log")));
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // A window manager that runs has marked the root window as its own.
    const bool managed = QTest::qWaitFor(
        [&] {
            return m_windowManager.state() != QProcess::NotRunning &&
                   run(QStringLiteral("xprop"),
                       {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .contains(QStringLiteral("window id"));
        },
        StartTimeoutMs);
    if (!managed) {
        m_error = QStringLiteral("openbox did not start on %1").arg(m_display);
        return false;
    }
    // The mark comes before openbox manages new windows: a first window of a probe
    // that openbox has made active shows that it does.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess probe;
        probe.setProcessEnvironment(environment(QStringLiteral("probe-home")));
        probe.start(QStringLiteral("xmessage"), {QStringLiteral("ready")});
        const bool ready = QTest::qWaitFor(
            [&] { return activeWindowTitle() == QStringLiteral("xmessage"); }, 5000);
        stop(probe);
        if (ready)
            return QTest::qWaitFor([&] { return activeWindowTitle().isEmpty(); }, 5000);
    }
    m_error = QStringLiteral("openbox on %1 manages no window").arg(m_display);
    return false;
}

QProcessEnvironment Desktop::environment(const QString& home) const
{
    const QString root = m_folder.filePath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "XAUTHORITY", "SESSION_MANAGER"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), root);
    const struct
    {
        const char* variable;
        const char* folder;
    } folders[] = {{"XDG_CONFIG_HOME", ".config"},
                   {"XDG_DATA_HOME", ".local/share"},
                   {"XDG_CACHE_HOME", ".cache"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [variable, folder] : folders) {
        const QString path = root + QLatin1Char('/') + QLatin1String(folder);
        QDir().mkpath(path);
        env.insert(QLatin1String(variable), path);
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return env;
}

QString Desktop::run(const QString& tool, const QStringList& arguments, bool* ok) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    const bool done = process.waitForFinished(StartTimeoutMs) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = done;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void Desktop::type(const QString& text) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), KeyDelayMs,
                                    QStringLiteral("--"), text});
}

void Desktop::key(const QString& keys) const
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), KeyDelayMs,
                          QStringLiteral("--")};
    arguments << keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    run(QStringLiteral("xdotool"), arguments);
}

bool Desktop::pressUntil(const QString& keys, const std::function<bool()>& done) const
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        key(keys);
        if (QTest::qWaitFor(done, 4000))
            return true;
        qWarning("No answer to %s yet (active: \"%s\")", qPrintable(keys),
                 qPrintable(activeWindowTitle()));
    }
    return false;
}

void Desktop::moveMouse(int x, int y) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
}

QString Desktop::activeWindow() const
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
}

QString Desktop::activeWindowTitle() const
{
    bool ok = false;
    const QString title = run(QStringLiteral("xdotool"),
                              {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")},
                              &ok);
    return ok ? title : QString();
}

QString Desktop::waitForActiveWindow(const QString& title, int timeoutMs) const
{
    if (!QTest::qWaitFor([&] { return activeWindowTitle() == title; }, timeoutMs))
        return {};
    return activeWindow();
}

QString Desktop::waitForOtherActiveWindow(const QStringList& titles, int timeoutMs) const
{
    QString title;
    (void)QTest::qWaitFor(
        [&] {
            title = activeWindowTitle();
            return !title.isEmpty() && !titles.contains(title);
        },
        timeoutMs);
    return title;
}

QRect Desktop::geometry(const QString& window) const
{
    // xwininfo's absolute corner is the client area's, whatever frame the window has.
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto value = [&info](const char* name) {
        const QRegularExpression line(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return line.match(info).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

bool Desktop::samePixels(const QString& a, const QString& b) const
{
    bool same = false;
    run(QStringLiteral("compare"),
        {QStringLiteral("-metric"), QStringLiteral("AE"), a, b, QStringLiteral("null:")}, &same);
    return same;
}

bool Desktop::waitForStillWindow(const QString& window, int timeoutMs) const
{
    const QString before = m_folder.filePath(QStringLiteral("still-before.png"));
    const QString after = m_folder.filePath(QStringLiteral("still-after.png"));
    screenshot(before, window);
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(100);
            const bool still = screenshot(after, window) && samePixels(before, after);
            QFile::remove(before);
            QFile::rename(after, before);
            return still;
        },
        timeoutMs);
}

bool Desktop::screenshot(const QString& path, const QString& window) const
{
    bool ok = false;
    run(QStringLiteral("import"),
        {QStringLiteral("-display"), m_display, QStringLiteral("-window"),
         window.isEmpty() ? QStringLiteral("root") : window, path},
        &ok);
    return ok;
}

void Desktop::keepScreenshotOfFailure()
{
    if (!QTest::currentTestFailed() || m_display.isEmpty())
        return;
    QString name = QStringLiteral("%1-%2").arg(
        QFileInfo(QString::fromLocal8Bit(QTest::currentAppName())).fileName(),
        QString::fromLatin1(QTest::currentTestFunction()));
    if (const char* row = QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromUtf8(row).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (name == m_failureShown)
        return;
    m_failureShown = name;
    const QString folder = QStringLiteral(ZORVEX_E2E_SCREENSHOTS);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (screenshot(path))
        qInfo("Screenshot of the failed test: %s", qPrintable(path));
}
