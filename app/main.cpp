#include "ui/ErrorDisplay.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/ZorvexApplication.h"

int main(int argc, char* argv[])
{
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
