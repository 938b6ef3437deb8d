// The program's own start-up (as app/main.cpp), with the first-paint probe.
#include "FirstTitleProbe.h"
#include "extras/about/Unit3.h"
#include "ui/Unit1.h"
#include "ui/ZorvexApplication.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    ZorvexApplication application(argc, argv);
    TForm1 Form1;
    FirstTitleProbe probe(&Form1);
    Form1.show();
    TAboutBox AboutBox;
    Form1.setAboutBox(&AboutBox);
    application.exec();
    return 0;
}
