#include "PrintServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdlib>

QString PrintServer::s_directory;

namespace {

void clientSettingsFrom(const QString& directory)
{
    // Neither the system's client.conf nor a user's lpoptions may pick another
    // server or default queue.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(directory + "/client"));
    qputenv("HOME", QFile::encodeName(directory + "/client"));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

} // namespace

bool PrintServer::connect(QString* whyNot)
{
    const QString stateFile = qEnvironmentVariable("ZORVEX_CUPS_STATE");
    if (stateFile.isEmpty()) {
        *whyNot = "ZORVEX_CUPS_STATE is not set (run the test through ctest)";
        return false;
    }
    QFile state(stateFile);
    if (!state.open(QIODevice::ReadOnly)) {
        *whyNot = "no scheduler state in " + stateFile;
        return false;
    }
    const QString line = QString::fromLocal8Bit(state.readLine()).trimmed();
    if (!line.startsWith('/') || !QFile::exists(line + "/cups.sock")) {
        *whyNot = "the print scheduler could not be started: " + line;
        return false;
    }
    s_directory = line;
    qputenv("CUPS_SERVER", QFile::encodeName(line + "/cups.sock"));
    clientSettingsFrom(line);
    return true;
}

void PrintServer::connectToNothing(const QString& directory)
{
    QDir().mkpath(directory + "/client");
    qputenv("CUPS_SERVER", QFile::encodeName(directory + "/nobody.sock"));
    clientSettingsFrom(directory);
}

QString PrintServer::outputDirectory(const QString& queue)
{
    return s_directory + "/out-" + queue.section('-', -1);
}

QStringList PrintServer::jobs(const QString& queue)
{
    return QDir(outputDirectory(queue)).entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
}

QString PrintServer::waitForNewJob(const QString& queue, const QStringList& before)
{
    // The scheduler runs the job on its own; a few seconds are plenty.
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        for (const QString& name : jobs(queue)) {
            if (!before.contains(name))
                return outputDirectory(queue) + '/' + name;
        }
        QTest::qWait(50);
    }
    return QString();
}
