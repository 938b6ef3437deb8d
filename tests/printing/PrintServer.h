#pragma once

#include <QString>
#include <QStringList>

// The private CUPS scheduler that the test fixture starts (cups-start.sh).
// The state file named by ZORVEX_CUPS_STATE holds its directory, or why it is
// not there.
class PrintServer
{
public:
    // Points this process's CUPS client at the scheduler; call before the
    // application object exists. Returns false, with the reason, when there is
    // no scheduler.
    static bool connect(QString* whyNot);

    // Points the CUPS client at a socket nobody listens on.
    static void connectToNothing(const QString& directory);

    // The directory that receives the documents of a queue ("zorvex-a", "zorvex-b").
    static QString outputDirectory(const QString& queue);

    static QStringList jobs(const QString& queue);

    // Waits until a document that is not in `before` has arrived; empty if none came.
    static QString waitForNewJob(const QString& queue, const QStringList& before);

private:
    static QString s_directory;
};
