#include "app/pick/PickCommandLine.h"
#include "app/pick/PickMessages.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv)
{
    // Over a file size limit a write fails with "File too large" instead of
    // ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    // Taken before Qt sees them: Qt removes the arguments it handles itself.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << PickMessages::argument(argv[i]);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Belvane_Works");
    QCoreApplication::setApplicationName("Zorvex");
    return PickCommandLine().run(args);
}
