#include "app/pick/PickCommandLine.h"
#include "app/pick/PickMessages.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv)
{
    // Over a file size limit a write fails with "File too large" instead of
    // ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Belvane_Works");
    QCoreApplication::setApplicationName("Zorvex");

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << PickMessages::argument(argv[i]);
    return PickCommandLine().run(args);
}
