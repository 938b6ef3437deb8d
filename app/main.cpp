#include "app/WindowArguments.h"
#include "extras/about/Unit3.h"
#include "ui/ErrorDisplay.h"
#include "ui/Unit1.h"
#include "ui/ZorvexApplication.h"

#include <csignal>

int main(int argc, char* argv[])
{
    if (const auto answered = WindowArguments::answer(argc, argv))
        return *answered;
    // Over a file size limit a save fails with "File too large" and the error
    // box, instead of the program ending and losing the unsaved draw.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef Q_OS_LINUX
    // GStreamer plays the accompaniment, unless the user chose another backend.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
    ZorvexApplication application(argc, argv);
    try {
        TForm1 Form1;
        Form1.show();
        TAboutBox AboutBox;
        Form1.setAboutBox(&AboutBox);
        application.exec();
    } catch (const std::exception& error) {
        ErrorDisplay::show(error);
    }
    return 0;
}
