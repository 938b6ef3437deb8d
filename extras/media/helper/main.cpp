// zorvex-media: the media engine of Zorvex in a process of its own, so that a
// decoder that hangs or crashes cannot take the window with it. The window
// starts it with the first medium and talks to it over its standard input and
// output (see MediaProtocol.h); it is not meant to be run by hand.
#include "extras/media/helper/MediaServer.h"
#include "extras/media/helper/MultimediaEngine.h"

#include <QApplication>
#include <csignal>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // GStreamer plays the accompaniment (Qt's FFmpeg backend cannot play MIDI),
    // unless the user chose another backend.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");

    // The answers get a descriptor of their own; whatever a library prints to
    // standard output goes to standard error instead of into the answers.
    const int answerFd = ::dup(STDOUT_FILENO);
    if (answerFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    // A window that went away ends the helper through the end of its input.
    std::signal(SIGPIPE, SIG_IGN);

    QApplication application(argc, argv);
    // The video window closed by the user is no reason to end.
    application.setQuitOnLastWindowClosed(false);
    MultimediaEngine engine;
    MediaServer server(engine, STDIN_FILENO, answerFd);
    return application.exec();
}
